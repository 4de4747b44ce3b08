#pragma once

#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/model/vesk_payload.h"
#include "app/render/components/vesk_value.h"

namespace nimbril::testing {

// A stored card of the source "webhook", as the store keeps it, made from the JSON members a
// producer sends besides the id and title (`fields`: "\"layout\": ..., \"data\": ..."), in
// `state`, received at 2026-06-09 10:13:20 UTC. None, with a test failure naming the error,
// when the members do not read.
inline std::optional<Vesk> payloadVesk(const std::string& fields, const std::string& state = "running",
                                       bool stale = false) {
    const std::string text = R"({"id": "webhook/card", "title": "Card", "state": ")" + state + R"(", )" + fields + "}";
    auto read = decodeVeskPayload(std::string_view(text), VeskDecoderSettings{.now = 1781000000});
    if (!read.ok()) {
        ADD_FAILURE() << fields << ": " << read.error().readable();
        return std::nullopt;
    }
    Vesk vesk;
    vesk.payload = std::move(read).value();
    vesk.source.id = "webhook";
    vesk.source.title = "Webhook";
    vesk.receivedAt = 1781000000;
    vesk.stateChangedAt = 1781000000;
    vesk.isStale = stale;
    return vesk;
}

inline QVariant cardValue(Vesk vesk) {
    return QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(std::move(vesk))));
}

// The same card as views receive it; an invalid QVariant when the members do not read.
inline QVariant payloadCard(const std::string& fields, const std::string& state = "running", bool stale = false) {
    std::optional<Vesk> vesk = payloadVesk(fields, state, stale);
    return vesk ? cardValue(std::move(*vesk)) : QVariant();
}

}  // namespace nimbril::testing
