/*
 * Holds message texts as views of string literals, so they need no allocation and stay valid for
 * the whole run. They come in three shapes: whole sentences, patterns with numbered places such as
 * {0}, and fragments meant to be joined around a value. Fragments carry their own spaces, quotes
 * and colour tags, so a piece that opens a quote or a tag needs a partner that closes it. Being
 * inline, the constants can be included from many sources without clashing definitions.
 */
#pragma once

#include <string_view>

// The texts of the tick loop, the update containers, the service locator and
// the dependency container, kept verbatim so that code and tests agree on them.
namespace Kivo::LoopTexts {

// Tick loop.
inline constexpr std::string_view kRegisterNoInterfaceFormat =
    "LoopManager.Register: {0} not implement IUpdate, IFixedUpdate, ILateUpdate";
inline constexpr std::string_view kUnregisterNoInterfaceFormat =
    "LoopManager.Unregister: {0} not implement IUpdate, IFixedUpdate, ILateUpdate";
// The class mark that makes the loop register a scene component by itself.
inline constexpr std::string_view kAutoRegisterUpdateMark = "AutoRegisterUpdateAttribute";
// Has no numbered place: it ends in a colon and a space so that the cause can be appended
// directly.
inline constexpr std::string_view kMainThreadActionFailed = "LoopManager: a main-thread action failed: ";
inline constexpr std::string_view kAutoRegisterNoLoopFormat =
    "AutoRegisterComponent: no LoopManager module, {0} is not ticked";

// Background worker.
inline constexpr std::string_view kWorkerObjectName = "worker";
inline constexpr std::string_view kWorkerFailed = "Worker: the job failed: ";

// Update containers.
inline constexpr std::string_view kSubRegisterError = "SubUpdateContainer Register Error";
inline constexpr std::string_view kSubUnregisterError = "SubUpdateContainer Unregister Error";
// Opens a colour tag that kDebugTitleEnd closes; one without the other leaves the markup
// unbalanced.
inline constexpr std::string_view kDebugTitleStart = "\n<color=cyan>\xF0\x9F\x93\xA6 ";
inline constexpr std::string_view kDebugTitleEnd = " - Debug Display</color>";
// The space after each escaped byte sequence matters: a hex escape takes in every hex digit that
// follows, so without it the F of FixedUpdates would be read as part of \x8F.
inline constexpr std::string_view kDebugTotalsFormat =
    "\xF0\x9F\x94\x84 Total Updates: <color=yellow>{0}</color> | \xE2\x9A\x99\xEF\xB8\x8F FixedUpdates: "
    "<color=yellow>{1}</color> | \xE2\x8F\xB3 LateUpdates: <color=yellow>{2}</color>";
inline constexpr std::string_view kDebugSubUpdates = "\xF0\x9F\x94\x84 SubUpdates";
inline constexpr std::string_view kDebugSubFixedUpdates = "\xE2\x9A\x99\xEF\xB8\x8F SubFixedUpdates";
inline constexpr std::string_view kDebugSubLateUpdates = "\xE2\x8F\xB3 SubLateUpdates";
// Goes around a label: with "X" between this and kDebugEmptyEnd the result is "<color=gray>X:
// Empty</color>".
inline constexpr std::string_view kDebugEmptyStart = "<color=gray>";
inline constexpr std::string_view kDebugEmptyEnd = ": Empty</color>";
// With "X" and 3 this gives "<color=magenta>X (3):</color>"; unlike the item pieces below, it
// closes its own tag.
inline constexpr std::string_view kDebugListFormat = "<color=magenta>{0} ({1}):</color>";
inline constexpr std::string_view kDebugItemStart = "  - <color=green>";
inline constexpr std::string_view kDebugItemEnd = "</color>";

// Service locator.
inline constexpr std::string_view kServiceOfType = "Service of type ";
// Starts with a space because it follows a type name, as in "Service of type X already
// registered".
inline constexpr std::string_view kAlreadyRegistered = " already registered";
inline constexpr std::string_view kNotFound = " not found";
inline constexpr std::string_view kThisInstanceOf = "This instance of ";
inline constexpr std::string_view kIsNotRegistered = " is not registered";
inline constexpr std::string_view kDoubleRegistered = "double registered";

// Dependency container.
inline constexpr std::string_view kInstanceNull = "Instance cannot be null.";
inline constexpr std::string_view kInstanceNoProvider = "Instance does not contain the required component IProvider.";
inline constexpr std::string_view kPrefabNull = "Prefab cannot be null.";
inline constexpr std::string_view kPrefabNoProvider = "Prefab does not contain the required component IProvider.";
inline constexpr std::string_view kInjectedPrefix = "[Injected]: ";
// The bind pieces chain as "[Bind]: A -> 'B' with key 'K'.". The key part can be left out, since
// kWithKey, kBindFailed and kBindDone each begin by closing the quote opened before them.
inline constexpr std::string_view kBindPrefix = "[Bind]: ";
inline constexpr std::string_view kBindArrow = " -> '";
inline constexpr std::string_view kWithKey = "' with key '";
inline constexpr std::string_view kBindFailed = "' failed.";
inline constexpr std::string_view kBindDone = "'.";
inline constexpr std::string_view kDuplicateStart = "[Bind]: Duplicate binding detected for '";
inline constexpr std::string_view kDuplicateEnd = "'. Skipping registration.";
inline constexpr std::string_view kInjectingPrefix = "[Injecting]: ";
inline constexpr std::string_view kInjectingArrow = " -> ";
inline constexpr std::string_view kInjectingKey = " (Key: ";
inline constexpr std::string_view kInjectingEnd = ")";
// With A and B filled in, the three pieces read "[Injecting] Dependency 'A' not found for 'B'.".
inline constexpr std::string_view kInjectMissingStart = "[Injecting] Dependency '";
inline constexpr std::string_view kInjectMissingFor = "' not found for '";
inline constexpr std::string_view kInjectMissingEnd = "'.";
inline constexpr std::string_view kMethodFailedStart = "Failed to inject dependencies into method '";
inline constexpr std::string_view kPropertyFailedStart = "Failed to inject dependency into property '";
inline constexpr std::string_view kOfClass = "' of class '";
// Same characters as kBindDone and kInjectMissingEnd, but a separate constant: editing one leaves
// the other messages as they are.
inline constexpr std::string_view kQuoteDot = "'.";
inline constexpr std::string_view kResolvePrefix = "[Resolve]: ";
inline constexpr std::string_view kResolveWithKey = " with key '";
// Begins with the quote that closes the one opened by kResolveWithKey, so it belongs after a key.
inline constexpr std::string_view kResolveNotFound = "' not found.";
inline constexpr std::string_view kNoRegistryFor = "No registry found for ";
inline constexpr std::string_view kUnboundAll = "Unbound all instances of ";
inline constexpr std::string_view kNoBindingFor = "No binding found for ";
inline constexpr std::string_view kNoBindingWithKey = " with key '";
inline constexpr std::string_view kUnbound = "Unbound ";
// Opens no quote, unlike kNoBindingWithKey, so a key appended here needs no closing piece.
inline constexpr std::string_view kUnboundWithKey = " with key ";
inline constexpr std::string_view kValidationMissingStart = "[Validation] ";
inline constexpr std::string_view kValidationMissingDependency = " is missing dependency ";
inline constexpr std::string_view kValidationOnGameObject = " on GameObject ";
inline constexpr std::string_view kValidationAllValid = "[Validation] All dependencies are valid.";
inline constexpr std::string_view kValidationInvalidFormat = "[Validation] {0} dependencies are invalid:";

} // namespace Kivo::LoopTexts
