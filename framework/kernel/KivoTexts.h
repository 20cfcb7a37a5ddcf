/*
 * Defines string constants that are either joined to run-time names or filled in through numbered
 * placeholders such as {0}. Prefixes and suffixes carry their own spaces, because joining adds no
 * separator. The constants are views over literals, so they stay valid for the whole program, but
 * they must be copied into a std::string before more text is added with +.
 */
#pragma once

#include <string_view>

// The framework kernel's own texts: log lines, keys, object names and error
// messages, kept verbatim in one place so that code and tests agree on them.
namespace Kivo::Texts {

// Logger.
inline constexpr std::string_view kTag = "[Kivo] ";
// Logg puts the prefix straight before the message, so the trailing space is the separator: "low
// memory" is logged as "[Kivo] Warning low memory".
inline constexpr std::string_view kWarningPrefix = "Warning ";
inline constexpr std::string_view kErrorPrefix = "Error ";
inline constexpr std::string_view kExceptionPrefix = "Exception ";
// Goes out through LogError, which adds its own prefix: for the name player the line reads "[Kivo]
// Error Null Reference: player".
inline constexpr std::string_view kNullReference = "Null Reference: ";
// Argument 1 is a number shown with two decimals: Load and 12.5 give "Load took 12.50 ms".
inline constexpr std::string_view kTookFormat = "{0} took {1:F2} ms";

// Hub and module registry.
inline constexpr std::string_view kComponentInvalid = "Game Framework component is invalid.";
// The type name goes between this text and the next one, which begins with a space for that
// reason.
inline constexpr std::string_view kComponentTypePrefix = "Game Framework component type ";
inline constexpr std::string_view kComponentTypeExists = " is already exist.";
inline constexpr std::string_view kModulePrefix = "Module ";
inline constexpr std::string_view kModuleNotFound = " not found";
// Gives the same wording as the prefix and suffix above when filled: Audio yields "Module Audio
// not found" either way.
inline constexpr std::string_view kModuleNotFoundFormat = "Module {0} not found";
inline constexpr std::string_view kInitDone = "Init Data Components Done!";
inline constexpr std::string_view kShutdownFormat = "Shutdown Game Framework ({0})...";
inline constexpr std::string_view kMainModulesMissing = "Not found MainModules in Main";
// Ends with the dot, so a bare class name can follow directly.
inline constexpr std::string_view kModuleNamespacePrefix = "Kivo.";

// Module selection asset.
inline constexpr std::string_view kMainModulesTitle = "Select the modules you want to enable in the game.";
inline constexpr std::string_view kAllModulesSelected = "All modules have been selected.";
inline constexpr std::string_view kAllModulesDeselected = "All modules have been deselected.";

// Registry list.
inline constexpr std::string_view kFirstInvalid = "First is invalid.";
inline constexpr std::string_view kLastInvalid = "Last is invalid.";
inline constexpr std::string_view kLinkedListInvalid = "Linked list is invalid.";
inline constexpr std::string_view kNodeInvalid = "Node is invalid.";
inline constexpr std::string_view kNodeOfOtherList = "Node is not in this linked list.";
inline constexpr std::string_view kNodeInOtherList = "Node is already in a linked list.";
inline constexpr std::string_view kListChanged = "Collection was modified; enumeration operation may not execute.";
inline constexpr std::string_view kCopyOutOfRange = "The array is too small for the list from the given index.";

// Configuration.
inline constexpr std::string_view kConfigInitMissing = "Not found ConfigInit in Main";
inline constexpr std::string_view kFirstTimeVersion = "First time version";
inline constexpr std::string_view kNoNewVersion = "No new version";
inline constexpr std::string_view kLastVersionKey = "lastVersion";
inline constexpr std::string_view kDefaultLanguage = "English";
inline constexpr std::string_view kDefaultCsvPath = "Localization/Localization";
// Ends right at the equals sign, so the application id must follow with nothing in between.
inline constexpr std::string_view kGooglePlayPrefix = "https://play.google.com/store/apps/details?id=";
inline constexpr std::string_view kAppstorePrefix = "https://apps.apple.com/app/id";
inline constexpr std::string_view kEncryptKeyEnvironment = "KIVO_ENCRYPT_KEY";
inline constexpr std::string_view kSettingsFileName = "settings.json";
inline constexpr std::string_view kEncryptKeySetting = "encryptKey";
inline constexpr std::string_view kEncryptKeyMask = "********";
// The length counts bytes, not characters: in UTF-8, sixteen two-byte characters also make 32.
inline constexpr std::string_view kEncryptKeyBadLength =
    "The encryptKey setting from {0} is not 32 bytes long; the shipped key stays in use";
inline constexpr std::string_view kSettingsFileUnreadable = "The settings file {0} could not be read: {1}";

// Singletons.
inline constexpr std::string_view kCreatingResourcesPrefix = "Creating Resources/";
inline constexpr std::string_view kAssetSuffix = ".asset";

// Routines.
inline constexpr std::string_view kCoroutineDriverName = "[CoroutineDriver]";
// The LazyRoutine constructor throws std::invalid_argument with this text when it is given an
// empty routine.
inline constexpr std::string_view kMissingRoutine = "Value cannot be null. (Parameter 'routine')";
inline constexpr std::string_view kMissingCondition = "Value cannot be null. (Parameter 'condition')";

// Extensions.
inline constexpr std::string_view kParentIsNull = "Parent is null";
inline constexpr std::string_view kGameObjectWithName = "GameObject with name ";
// Spaces on both sides let it stand between two names: "GameObject with name A already exists in
// parent B".
inline constexpr std::string_view kAlreadyExistsInParent = " already exists in parent ";
inline constexpr std::string_view kDefaultChildName = "Game Object";

} // namespace Kivo::Texts
