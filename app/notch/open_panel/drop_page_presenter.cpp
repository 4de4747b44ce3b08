#include "app/notch/open_panel/drop_page_presenter.h"

#include <filesystem>

#include "app/base/file_url.h"
#include "app/layout/layout_key.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/drop/drop_texts.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_ports.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/destinations/file_reveal.h"
#include "app/tools/tool_input.h"
#include "app/tools/tool_registry.h"

namespace nimbril {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

static_assert(int(DropSession::Phase::offering) + 1 == DropPagePresenter::Offering &&
              int(DropSession::Phase::running) + 1 == DropPagePresenter::Running &&
              int(DropSession::Phase::finished) + 1 == DropPagePresenter::Finished);
static_assert(int(DropOffer::Arrangement::actions) == DropPagePresenter::Actions &&
              int(DropOffer::Arrangement::openers) == DropPagePresenter::Openers &&
              int(DropOffer::Arrangement::holders) == DropPagePresenter::Holders &&
              int(DropOffer::Arrangement::nothing) == DropPagePresenter::Nothing);
static_assert(int(DropOfferTarget::Kind::action) == DropPagePresenter::ActionTarget &&
              int(DropOfferTarget::Kind::airDrop) == DropPagePresenter::AirDropTarget &&
              int(DropOfferTarget::Kind::shelf) == DropPagePresenter::ShelfTarget &&
              int(DropOfferTarget::Kind::open) == DropPagePresenter::OpenTarget);
static_assert(int(DropTexts::Choice::tryAgain) == DropPagePresenter::TryAgain &&
              int(DropTexts::Choice::showInFiles) == DropPagePresenter::ShowInFiles &&
              int(DropTexts::Choice::done) == DropPagePresenter::Done);

QVariant tile(const DropOfferTarget& target) {
    return QVariant::fromValue(DropTargetValue{.id = text(target.id),
                                               .kind = int(target.kind),
                                               .icon = text(target.icon),
                                               .title = text(target.title),
                                               .caption = text(target.caption.value_or(""))});
}

}  // namespace

DropPagePresenter::DropPagePresenter(NotchData& data, NotchShelfDrop& shelf, NotchViewModel& model,
                                     Scheduler& scheduler, QObject* parent)
    : QObject(parent),
      m_data(data),
      m_shelf(shelf),
      m_model(model),
      m_shelfFollowUp(scheduler,
                      {[this]() -> std::optional<std::string> {
                           for (const VeskPtr& vesk : m_data.store().vesks())
                               if (vesk->source.id == DropOffer::kShelfSource) return vesk->payload.id;
                           return std::nullopt;
                       },
                       [this] { return m_model.isExpanded() && !m_model.drop().phase(); },
                       [this](const std::string& id) { m_model.openVesk(id, std::string(DropOffer::kShelfSource)); }}) {
    refresh();
}

void DropPagePresenter::setDrawsSendToDevice(bool draws) {
    if (m_drawsSendToDevice == draws) return;
    m_drawsSendToDevice = draws;
    refresh();
}

bool DropPagePresenter::shelfPlaced() const {
    for (const std::string& key : m_data.layouts().layout().placedKeys())
        if (sourcePart(key) == DropOffer::kShelfSource) return true;
    return false;
}

void DropPagePresenter::refresh() {
    const DropSession& session = m_model.drop();
    m_phase = session.phase() ? Phase(int(*session.phase()) + 1) : NoPhase;
    const std::vector<std::string>& files = session.files();
    const auto count = static_cast<std::int64_t>(files.size());
    m_offer = DropOffer::make(m_data.tools().dropActions(files), m_data.tools().toolsAccepting(files),
                              m_drawsSendToDevice, shelfPlaced(), count);

    const DropTexts::Header header = DropTexts::header(session);
    m_headerIcon = text(header.icon);
    m_headerTitle = text(header.title);
    m_arrangement = Arrangement(m_offer.arrangement);
    m_rows.clear();
    m_fillers.clear();
    for (std::size_t i = 0; i < m_offer.rows.size(); ++i) {
        QVariantList cells;
        for (const DropOfferTarget& target : m_offer.rows[i]) cells.append(tile(target));
        m_rows.append(QVariant(cells));
        m_fillers.append(m_offer.fillers(i));
    }
    m_row.clear();
    for (const DropOfferTarget& target : m_offer.row) m_row.append(tile(target));
    m_compactShelf = m_offer.compactShelf ? tile(*m_offer.compactShelf) : QVariant();
    m_nothingTitle = text(DropTexts::nothingTitle(files));
    m_targetedID = text(session.targetedID().value_or(""));

    m_runningTitle = text(DropTexts::runningTitle(session));
    m_runningIcon = session.run() ? text(session.run()->action.icon) : QString();
    m_status = text(DropTexts::status(session.progress()));
    m_percent = text(DropTexts::percent(session.progress()).value_or(""));
    const auto& progress = session.progress();
    m_fraction = progress && progress->fraction ? QVariant(*progress->fraction) : QVariant();

    m_choices.clear();
    m_resultFiles.clear();
    if (const auto& result = session.result()) {
        m_resultMessage = text(result->message);
        m_resultTone = static_cast<int>(result->tone);
        m_resultDetail = text(result->detail.value_or(""));
        for (const std::string& output : result->outputs) {
            const auto path = localPathOf(output);
            m_resultFiles.append(text(path ? path->filename().string() : output));
        }
        for (DropTexts::Choice choice : DropTexts::choices(*result, session.run().has_value()))
            m_choices.append(
                QVariant::fromValue(DropChoiceValue{.choice = int(choice), .title = text(DropTexts::title(choice))}));
    } else {
        m_resultMessage.clear();
        m_resultTone = 0;
        m_resultDetail.clear();
    }
    emit changed();
}

QString DropPagePresenter::nothingHint() const { return text(DropTexts::nothingHint()); }

void DropPagePresenter::enter(const QString& id) { m_model.drop().setTargetedID(id.toStdString()); }

void DropPagePresenter::exit(const QString& id) { m_model.drop().leaveTarget(id.toStdString()); }

bool DropPagePresenter::perform(const QString& id, bool hasURLs, const QStringList& items) {
    DropSession& session = m_model.drop();
    session.leaveTarget(id.toStdString());
    if (!hasURLs) return false;
    std::vector<std::string> read;
    read.reserve(std::size_t(items.size()));
    for (const QString& item : items) read.push_back(item.toStdString());
    std::vector<std::string> files = fileURLsOf(read);
    if (files.empty()) files = session.files();
    if (files.empty()) return false;
    const std::optional<DropOfferTarget> target = m_offer.target(id.toStdString());
    if (!target) return false;
    switch (target->kind) {
        case DropOfferTarget::Kind::action: {
            std::shared_ptr<NotchTool> tool = m_data.tools().tool(target->toolID);
            if (!tool) return false;
            for (const auto& [offered, action] : m_data.tools().dropActions(files)) {
                if (offered.id != target->toolID || action.id != target->actionID) continue;
                session.start(std::move(tool), action, std::move(files));
                return true;
            }
            return false;
        }
        case DropOfferTarget::Kind::open:
            session.endOffer();
            m_model.openTool(target->toolID, ToolInput::files(std::move(files)));
            return true;
        case DropOfferTarget::Kind::shelf:
            return holdOnShelf(files);
        case DropOfferTarget::Kind::airDrop:
            break;
    }
    return false;
}

bool DropPagePresenter::holdOnShelf(const std::vector<std::string>& files) {
    std::vector<std::string> paths;
    for (const std::string& file : files)
        if (const auto path = localPathOf(file)) paths.push_back(path->string());
    if (paths.empty()) return false;
    m_shelf.onHoldOnShelf(paths);
    m_model.drop().endOffer();
    m_shelfFollowUp.begin();
    return true;
}

void DropPagePresenter::cancel() { m_model.drop().cancel(); }

void DropPagePresenter::choose(int choice) {
    DropSession& session = m_model.drop();
    if (choice == TryAgain) {
        session.retry(m_data.tools());
    } else if (choice == ShowInFiles) {
        if (!m_reveal || !session.result()) return;
        std::vector<std::filesystem::path> paths;
        for (const std::string& output : session.result()->outputs)
            if (const auto path = localPathOf(output)) paths.push_back(*path);
        m_reveal->revealAll(paths);
    } else if (choice == Done) {
        session.dismiss();
    }
}

}  // namespace nimbril
