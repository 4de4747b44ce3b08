// Posted cards on their way to the host: one post after another, so sequence numbers are
// stamped in the order the posts came; each body decoded, checked, and its cards handed on in
// slices that keep the thread free for everything else. A small body, the common case, is
// decoded where it arrived: a trip to a worker and back would cost it more than its decoding.
#include "app/platform/random/secure_random.h"
#include "app/runtime/webhook_reply.h"
#include "app/runtime/webhook_server.h"

#include <algorithm>
#include <iterator>

namespace nimbril {

void WebhookServer::takeIn(Intake intake) {
    intake.serial = m_nextIntake++;
    m_intakes.push_back(std::move(intake));
    if (m_intakes.size() == 1) advanceIntakes();
}

void WebhookServer::advanceIntakes() {
    while (!m_intakes.empty()) {
        Intake& front = m_intakes.front();
        if (!front.payloads) {
            if (m_decoding) return;
            if (m_background && front.body.size() > kLargestInlineBody) return decodeInBackground(front);
            Decoded decoded = decodePayloads(front.body, veskDecoderSettings(m_clock), m_nextStampedSeq);
            m_nextStampedSeq += decoded.stamped;
            if (!accept(front, std::move(decoded.payloads))) {
                m_intakes.pop_front();
                continue;
            }
        }
        const std::uint64_t serial = front.serial;
        const bool done = handOn(front);
        // Gone with a stop while the host took the cards in.
        if (m_intakes.empty() || m_intakes.front().serial != serial) continue;
        if (!done) {
            if (m_intakeTask == Scheduler::kNoTask)
                m_intakeTask = m_scheduler.schedule(0, [this] {
                    m_intakeTask = Scheduler::kNoTask;
                    advanceIntakes();
                });
            return;
        }
        m_intakes.pop_front();
    }
}

void WebhookServer::decodeInBackground(Intake& intake) {
    m_decoding = true;
    const VeskDecoderSettings settings = veskDecoderSettings(m_clock);
    const std::int64_t firstStamp = m_nextStampedSeq;
    const std::uint64_t serial = intake.serial;
    const std::weak_ptr<WebhookServer*> life = m_self;
    m_background->run(
        [body = std::move(intake.body), settings, firstStamp, serial, life]() -> BackgroundWork::FollowUp {
            auto decoded = std::make_shared<Decoded>(decodePayloads(body, settings, firstStamp));
            return [decoded, serial, life] {
                if (const auto self = life.lock(); self && *self)
                    (*self)->decodedInBackground(serial, std::move(*decoded));
            };
        });
}

void WebhookServer::decodedInBackground(std::uint64_t serial, Decoded decoded) {
    m_decoding = false;
    // A post dropped by a stop meanwhile gave out no numbers.
    if (!m_intakes.empty() && m_intakes.front().serial == serial) {
        m_nextStampedSeq += decoded.stamped;
        if (!accept(m_intakes.front(), std::move(decoded.payloads))) m_intakes.pop_front();
    }
    advanceIntakes();
}

bool WebhookServer::accept(Intake& intake, Result<std::vector<VeskPayload>, Refusal> payloads) {
    if (!payloads.ok()) {
        respond(intake.connection, payloads.error().status, payloads.error().body);
        return false;
    }
    if (intake.holdSeconds) {
        if (payloads->size() != 1) {
            respond(intake.connection, 400, errorBody("await takes a single payload"));
            return false;
        }
        const std::vector<VeskAction> buttons = payloads->front().buttons();
        const bool answerable = std::any_of(buttons.begin(), buttons.end(),
                                            [](const VeskAction& action) { return !action.url && !action.copy; });
        if (!answerable) {
            respond(intake.connection, 400, errorBody("await needs a button to answer with: one without url or copy"));
            return false;
        }
        // The card reaches the host only once the hold is there to receive its answer.
        const std::string veskID = payloads->front().id;
        releaseHolds(veskID);
        const std::string replyId = makeUUID();
        m_heldVesks.emplace(replyId, veskID);
        hold(replyId, intake.connection, std::min(*intake.holdSeconds, kMaxHoldSeconds), /*watchesHangUp=*/true);
    }
    intake.payloads = std::move(payloads).value();
    return true;
}

bool WebhookServer::handOn(Intake& intake) {
    std::vector<VeskPayload>& payloads = *intake.payloads;
    const std::size_t count = std::min(m_sliceSize, payloads.size() - intake.handed);
    const auto first = payloads.begin() + static_cast<std::ptrdiff_t>(intake.handed);
    std::vector<VeskPayload> slice(std::make_move_iterator(first),
                                   std::make_move_iterator(first + static_cast<std::ptrdiff_t>(count)));
    intake.handed += count;
    const bool last = intake.handed == payloads.size();
    const std::size_t total = payloads.size();
    const bool answers = !intake.holdSeconds;
    const ConnectionId connection = intake.connection;
    const std::uint64_t serial = intake.serial;
    const double started = m_clock.now();
    onIngestVesks(std::move(slice), intake.sender);
    // The host may have stopped the server while it took the cards in: the post is gone.
    if (m_intakes.empty() || m_intakes.front().serial != serial) return true;
    if (count == m_sliceSize) {
        // Toward a slice of kSliceSeconds: quickly up while slices are short, gently down.
        const double took = m_clock.now() - started;
        const double wanted = took > 0 ? static_cast<double>(count) * kSliceSeconds / took : 8.0 * count;
        const double next = std::clamp(wanted, count / 2.0, 8.0 * count);
        m_sliceSize = std::clamp(static_cast<std::size_t>(next), kFirstSlice, kLargestSlice);
    }
    if (!last) return false;
    if (answers)
        respond(connection, 200, JSONValue::object({{"ok", true}, {"count", JSONValue(static_cast<double>(total))}}));
    return true;
}

}  // namespace nimbril
