/*
 * Supplies the wording that the screen code logs and the names it gives to objects, as string
 * views over literals that stay valid for the whole run. Texts that end in a colon and a space, or
 * in an arrow, are openings that expect a name or value after them; the others stand alone.
 * Nothing is formatted here, so the spaces at the edges are part of the text.
 */
#pragma once

#include <string_view>

// The screen system's own texts: log lines, object names and defaults, kept
// verbatim in one place so that code and tests agree on them.
namespace Kivo::PresentationTexts {

// Screens.
inline constexpr std::string_view kRootStillNull = "RootUI is still null after initialization.";
inline constexpr std::string_view kViewManagerNull =
    "View Manager is null. Ensure that the View has been initialized before calling Open.";
inline constexpr std::string_view kAlreadyShowing = "View is already showing";

// Root UI and its view stack.
inline constexpr std::string_view kListViewNull = "[View] is null";
inline constexpr std::string_view kSpawnView = "[View] Spawn view: ";
inline constexpr std::string_view kSpawnAlertView = "[View] Spawn Alert view: ";
inline constexpr std::string_view kOpenedView = "[View] Opened view: ";
inline constexpr std::string_view kOpenPreviousView = "[View] Open previous view: ";
inline constexpr std::string_view kNoPrefabForType = "[View] Can't find view prefab for type: ";
inline constexpr std::string_view kNoPopupAtPath = "[Popup] Can't find popup with path: ";
inline constexpr std::string_view kCantFindView = "[View] Can't find view: ";
inline constexpr std::string_view kViewPrefix = "[View] ";
// The leading space lets a view's name stand directly before it: kViewPrefix, HomeUI and this text
// join to "[View] HomeUI is not init on scene".
inline constexpr std::string_view kNotInitOnScene = " is not init on scene";
inline constexpr std::string_view kCantFindAnyView = "[View] Can't find any view";
inline constexpr std::string_view kDeleteView = "[View] Delete view: ";

// UI module.
inline constexpr std::string_view kRootUINull = "RootUI is null. Please check the initialization of the UIManager.";
inline constexpr std::string_view kDefaultSortingLayer = "Default";
// Logged by EventSystemManager after it has asked for the extra objects to be destroyed; a
// warning, since the scene goes on with the first one.
inline constexpr std::string_view kEventSystemDuplicates =
    "There are more than one EventSystem in the scene. Destroying all except the first one.";
// An object name, not a message: EventSystemManager gives it to the object it creates when the
// scene has no event system.
inline constexpr std::string_view kEventSystemName = "EventSystem";

// Alerts.
inline constexpr std::string_view kTitleNoText = "The title object has neither a Text nor a UIRichTextLabel component.";
// AlertView logs this for a missing message object too, not only for one without a text component.
// An empty message is skipped earlier and logs nothing.
inline constexpr std::string_view kMessageNoText =
    "The message object has neither a Text nor a UIRichTextLabel component.";

// Transitions.
inline constexpr std::string_view kCanvasGroupMissing = "_canvasGroup not add to component => ";
inline constexpr std::string_view kContainerName = "Container";

// Tabs.
inline constexpr std::string_view kTabsFewerPages = "[Tab] The group has fewer pages than buttons: ";
inline constexpr std::string_view kTabsDefaultOutOfRange = "[Tab] The default tab is outside the buttons: ";
inline constexpr std::string_view kTabsNoPage = "[Tab] No page for the tab button: ";

// Canvas position helpers.
inline constexpr std::string_view kBehindMainCamera = "Object is behind the main camera, unable to convert position.";

} // namespace Kivo::PresentationTexts
