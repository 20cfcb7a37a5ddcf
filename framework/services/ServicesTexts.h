#pragma once

#include <string_view>

// The framework services' own texts: log lines, group names and keys, kept
// verbatim in one place so that code and tests agree on them.
namespace Kivo::Texts {

// Object pool. The growth warning, the null-item error and the refill line
// go straight to the engine console; the release warning and the clean-up
// line go through Logg.
inline constexpr std::string_view kPoolNoAvailablePrefix = "[Pool] No available item in pool of type ";
inline constexpr std::string_view kPoolNoAvailableSuffix = ". Refill new one.";
inline constexpr std::string_view kPoolNullItem = "Created container has null item.";
inline constexpr std::string_view kPoolDoesNotContain = "This object pool does not contain the item provided: ";
inline constexpr std::string_view kPoolRefilledFormat = "[Pool] Refilled {0} item(s) to pool of type {1}.";
inline constexpr std::string_view kPoolCleanedFormat = "[Pool] Cleaned and destroyed unused items. Remaining: {0}";

// Pool module (through Logg).
inline constexpr std::string_view kPoolSizeMustBePositive = "Pool size must be greater than 0.";
inline constexpr std::string_view kPoolAlreadyCreatedPrefix = "Pool for prefab '";
inline constexpr std::string_view kPoolAlreadyCreatedMiddle = "' in group '";
inline constexpr std::string_view kPoolAlreadyCreatedSuffix = "' has already been created.";
inline constexpr std::string_view kPoolObjectMissingPrefix = "Object from pool is null or destroyed. Group: ";
inline constexpr std::string_view kPoolObjectMissingPrefab = ", Prefab: ";
inline constexpr std::string_view kPoolAlreadyContainsFormat =
    "This object pool already contains the item provided: {0}";
inline constexpr std::string_view kPoolNotFoundFormat = "{0} not found in any pool.";
// Our own guard for a spawn without a template.
inline constexpr std::string_view kPoolTemplateMissingPrefix = "Pool template is missing. Group: ";

// The framework's own pool groups.
inline constexpr std::string_view kGroupAudioSound = "AudioSound";
inline constexpr std::string_view kGroupUIEffect = "UIEffect";

} // namespace Kivo::Texts

// Resource module.
namespace Kivo::Texts {
inline constexpr std::string_view kResourceNotFound = "Resource not found at path: ";
inline constexpr std::string_view kFailedToSpawnResource = "Failed to spawn resource at path: ";
inline constexpr std::string_view kFailedToLoadAssetBundle = "Failed to load AssetBundle from path: ";
inline constexpr std::string_view kGroupResourcesManager = "ResourcesManager";
// Our own guard for a pooled load without the pool module.
inline constexpr std::string_view kResourcePoolMissing = "The pool module is missing; can't pool the resource at path: ";
} // namespace Kivo::Texts

// Scene director.
namespace Kivo::Texts {
inline constexpr std::string_view kSceneAlreadyLoaded = "Scene already loaded: ";
inline constexpr std::string_view kLoadingScene = "Loading scene: ";
inline constexpr std::string_view kSceneFailedToLoad = "Scene failed to load: ";
inline constexpr std::string_view kLoadingProgress = "Loading progress: ";
inline constexpr std::string_view kSceneLoadedAndActivated = "Scene loaded and activated: ";
inline constexpr std::string_view kUnloadingProgress = "Unloading progress: ";
inline constexpr std::string_view kSceneUnloaded = "Scene unloaded: ";
} // namespace Kivo::Texts

// Typed data store; {0} is the record type's full name.
namespace Kivo::Texts {
inline constexpr std::string_view kDataCreatingStore = "Creating data store for type {0}.";
inline constexpr std::string_view kDataAlreadyExists = "Data of type {0} already exists.";
inline constexpr std::string_view kDataAdding = "Adding data of type {0}.";
inline constexpr std::string_view kDataAddingList = "Adding list of type {0}.";
inline constexpr std::string_view kDataNotFound = "No data found of type {0}.";
inline constexpr std::string_view kDataFound = "Data of type {0} found.";
inline constexpr std::string_view kDataQuerying = "Querying data of type {0}.";
inline constexpr std::string_view kDataQueryingAll = "Querying all data of type {0}.";
inline constexpr std::string_view kDataRemoving = "Removing data of type {0}.";
} // namespace Kivo::Texts

// Entities.
namespace Kivo::Texts {
inline constexpr std::string_view kComponentPrefix = "Component ";
inline constexpr std::string_view kComponentAlreadyExistsSuffix = " already exists";
} // namespace Kivo::Texts

// Blackboards.
namespace Kivo::Texts {
inline constexpr std::string_view kBlackboardReadOnlyValue = "Cannot modify read-only value for key: ";
inline constexpr std::string_view kBlackboardLowerPriorityPrefix = "Cannot override value for key: ";
inline constexpr std::string_view kBlackboardLowerPrioritySuffix = " with lower priority";
inline constexpr std::string_view kBlackboardCannotCast = "Value for key '{0}' cannot be cast to type {1}";
inline constexpr std::string_view kBlackboardKeyNotFoundPrefix = "Key '";
inline constexpr std::string_view kBlackboardKeyNotFoundSuffix = "' not found in blackboard";
inline constexpr std::string_view kBlackboardRemoveReadOnly = "Cannot remove read-only key: ";
// Our own lines for saving boards.
inline constexpr std::string_view kBlackboardNoStorage = "Blackboards can't be saved or loaded without the storage module.";
inline constexpr std::string_view kBlackboardUnsafeName = "Blackboard name can't be a file name: ";
} // namespace Kivo::Texts

// State machines.
namespace Kivo::Texts {
inline constexpr std::string_view kNoState = "No State";
} // namespace Kivo::Texts

// Procedures.
namespace Kivo::Texts {
inline constexpr std::string_view kProcedureInvalidType = "Invalid type!";
inline constexpr std::string_view kProcedureNotDerivedFormat = "Type: {0} is not derived from ProcedureNode.";
} // namespace Kivo::Texts
