#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/layout/notch_layout.h"
#include "app/model/store/vesk.h"
#include "app/notch/notch_geometry.h"
#include "app/platform/camera/camera_feed.h"
#include "app/tools/tool_block.h"
#include "app/tools/tool_input.h"
#include "app/tools/tool_values.h"

namespace nimbril {

class NotchData;
struct NotchCatalog;
class NotchViewModel;
class ToolSession;

// One still picture of one notch: which presentation to prepare, the cards to load and the
// state of the notch around them. Builders fill it in; the gallery renderer draws it.
struct Scenario {
    // Only which state the renderer prepares; what the notch finally shows follows the notch's
    // own presentation rules.
    enum class Kind { hidden, compact, peek, expanded, editing };

    // The desktop drawn around the notch instead of the plain gallery strip.
    struct Desktop {
        std::optional<std::string> wallpaper;  // an image file; none: the drawn gradient
        bool menuBar = true;
        double height = 982;
        // How much the desktop behind the notch is darkened, 0 to 1.
        double dim = 0;
    };

    // A drag in the layout editor: the dragged item (a key where the editor shows it, or
    // "<place>:<key>" from that place), the pointer in the editor's coordinates, the drop target
    // ("<place>:<index>"; places "left", "right", "panel", "tray").
    struct EditorDrag {
        std::string item;
        Point location;
        std::optional<std::string> target;
    };

    // A second card peeking next to the first.
    struct Alongside {
        std::string veskID;
        std::optional<std::string> itemID;
    };

    Scenario(std::string name, Kind kind, std::vector<Vesk> vesks)
        : name(std::move(name)), kind(kind), vesks(std::move(vesks)) {}

    // The output file is the name followed by ".png"; filters match it.
    std::string name;
    Kind kind;
    std::vector<Vesk> vesks;
    NotchGeometry geometry = builtInDisplay();
    bool optionHeld = false;
    bool commandHeld = false;
    std::optional<std::string> hoveredVeskID;
    std::optional<std::string> selectedVeskID;
    // The card id, "#", then the action id.
    std::optional<std::string> armedConfirmKey;
    // None: the automatic layout of the cards.
    std::optional<NotchLayout> layout;
    // A tool id or one of the notch's page ids.
    std::optional<std::string> openToolID;
    ToolInput toolInput = ToolInput::none();
    ToolValues toolValues;
    std::vector<ToolBlock> toolBlocks;
    std::optional<std::string> editorSelection;
    std::optional<EditorDrag> editorDrag;
    std::optional<std::string> editorQuery;
    std::function<void(ToolSession&)> configureTool;
    // What the mirror reads of the camera: before anyone was asked, unless the scene says.
    CameraAccess cameraAccess = CameraAccess::notDetermined;
    std::function<void(NotchViewModel&)> configureModel;
    // Called before the notch's data is made over the catalog.
    std::function<void(NotchCatalog&)> configureCatalog;
    // Called before the view model is made.
    std::function<void(NotchData&)> configureData;
    // Called once the view model is made, for state that lives with the scene's notch (an
    // onboarding attached to it): what it returns is kept until the notch lets go of its data,
    // and released first.
    std::function<std::shared_ptr<void>(NotchData&, NotchViewModel&)> attach;
    std::optional<std::string> peekItemID;
    std::optional<Alongside> alongside;
    std::optional<Desktop> desktop;
    // What the scene needs and its builder could not find (promo pack entries): never drawn.
    std::vector<std::string> missing;

    // The laptop screen every scene stands for: 1512 × 982 with a 185 × 32 camera housing.
    static NotchGeometry builtInDisplay() { return {{0, 0, 1512, 982}, {185, 32}, true}; }
    // The same screen without a housing, under a 24-point top bar.
    static NotchGeometry externalDisplay() { return {{0, 0, 1512, 982}, {0, 24}, false}; }
};

}  // namespace nimbril
