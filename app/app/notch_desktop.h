#pragma once

class QQmlEngine;

namespace nimbril {

class FileReveal;
class FocusKeeper;
class FullscreenSpaces;
class HintWindows;
class ModifierKeys;
class Pasteboard;
class PasteTextReader;
class PopUpMenu;
class ReduceMotionSetting;
class PointerWatch;
class DragSelectionWatch;
class DragProxies;
class ScreenSource;
class WorkspaceWatch;

// The desktop the notches live on: its screens, the pointer and the drags over all of it, desktop switches and
// activations, who gets the keyboard back, the screens a full-screen window covers, the hint
// windows, the engine every notch view is made with, and what the notch's keys reach: the
// clipboard, the file manager and the modifier keys held. Everything must outlive the root.
struct NotchDesktop {
    ScreenSource& screens;
    PointerWatch& pointer;
    // Drags begun anywhere on the desktop.
    DragSelectionWatch& drags;
    // The windows that take drags around each notch's shape.
    DragProxies& dragProxies;
    WorkspaceWatch& workspace;
    FocusKeeper& focus;
    FullscreenSpaces& fullscreen;
    HintWindows& hints;
    QQmlEngine& engine;
    // Menus popped up at the pointer.
    PopUpMenu& menu;
    Pasteboard& pasteboard;
    // What a paste into a view's text field reads another program's text through.
    PasteTextReader& pasteText;
    FileReveal& files;
    ModifierKeys& modifiers;
    // Device pixels per point.
    double ratio = 1.0;
    // The desktop's reduce-motion setting; none: motion is never reduced.
    const ReduceMotionSetting* reduceMotion = nullptr;
};

}  // namespace nimbril
