#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/gallery/promo_pack.h"
#include "app/gallery/scenario.h"
#include "app/sources/builtins/pip/pip_persona.h"

namespace nimbril {
class GallerySamples;
class NotchViewModel;
}  // namespace nimbril

namespace nimbril::Storyboard {

// The promo pack's entries the storyboard draws; every one must give a card.
const std::vector<std::string>& requiredEntries();

// Why the storyboard has no pack at the place, in one sentence that says where it was looked for:
// NIMBRIL_PROMO_DIR not set, no "pack.json" in its folder, a pack that cannot be read or is no
// JSON object. None when the pack reads.
std::optional<std::string> packProblem(const PromoPack::Place& place);

// The cards, pictures and layout parts the storyboard's scenes share, made once from the promo
// pack for one render time. A card the pack lacks is asked for all the same: it stands in as an
// empty card and its key is noted, so the scene that asked can be told apart and never drawn.
class Set {
public:
    // None without a readable pack: no "pack.json" at the place, not JSON, or not an object.
    static std::optional<Set> make(double now, const PromoPack::Place& place);

    double now;

    // The pack's card named `key`, or an empty stand-in noted as lacking.
    Vesk pack(const std::string& key) const;
    // The pack's card with its state set to idle.
    Vesk idle(const std::string& key) const;
    // The pet in `mood`.
    Vesk pip(PipMood mood) const;
    // The eight cards of the working desk, visitors last and idle.
    std::vector<Vesk> desk() const;
    // `card`, the pet in `mood`, then the desk without `card`'s payload id and without `replacing`.
    std::vector<Vesk> with(const Vesk& card, PipMood mood, const std::vector<std::string>& replacing) const;
    // The pack keys asked for since the last call that had no card; forgets them.
    std::vector<std::string> takeLacking() const;

    // The pack's pictures, none when the file is missing.
    std::optional<std::string> desktopPicture, videoPicture, terminalPicture, paperPicture;

    Vesk usage, visitorsIdle, awakeOff, awakeOn, checklist, calendarLoud, timer, weather;
    // Pet calm, music, the meeting coming soon, the checklist, the timer, the weather, keep-awake on.
    std::vector<Vesk> ambient;

    std::vector<EarItem> mainLeft, mainRight, rearrangedRight, everydayLeft, everydayRight, designerLeft, designerRight;
    std::vector<PanelItem> mainPanel, deployPanel, rearrangedPanel, awakePanel, founderPanel, everydayPanel;
    std::map<std::string, VeskAppearance> mainLook, awakeLook, everydayLook, everydayAwakeLook, designerLook;

    // The developer's tool tray, the designer's and the everyday one.
    static const std::vector<std::string>& developerTools();
    static const std::vector<std::string>& designerTools();
    static const std::vector<std::string>& everydayTools();

    // A version 1 layout of these parts.
    static NotchLayout layout(std::vector<EarItem> left, std::vector<EarItem> right, std::vector<PanelItem> panel,
                              std::vector<std::string> tools, std::map<std::string, VeskAppearance> appearance);

private:
    explicit Set(double now) : now(now) {}

    std::map<std::string, Vesk> m_packCards;
    std::vector<Vesk> m_desk;
    std::vector<std::string> m_deskLacking;
    std::shared_ptr<std::set<std::string>> m_lacking = std::make_shared<std::set<std::string>>();
};

// Model steps of the storyboard's scenes.
// The card's page open with its first entry selected.
std::function<void(NotchViewModel&)> openCard(const std::string& id);
// The card's page open; the selection untouched.
std::function<void(NotchViewModel&)> openCardOnly(const std::string& id);
// The sample photos dragged over the notch, aimed at the image tool's first drop action.
std::function<void(NotchViewModel&)> dragImagesOverImageTool();
// The three sample photos dropped and converted to JPEG in the scene folder "VS11" (nothing
// without samples).
std::function<void(NotchViewModel&)> finishedJPEGConversion(std::shared_ptr<const GallerySamples> samples);

}  // namespace nimbril::Storyboard
