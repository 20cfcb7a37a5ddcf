/*
 * Turns text into enum numbers for the header's templates and owns the random generator they
 * share. ParseValue trims the text, then reads it either as one number checked against the limits
 * or as comma-separated names found in the registered members. It reports failure through a status
 * rather than by throwing, so one parser serves both the throwing and the optional-returning
 * callers. ThrowIfFailed maps that status to an exception.
 */
#include "framework/kernel/utils/EnumUtils.h"

#include <memory>

#include "engine/base/RuntimeReset.h"
#include "engine/text/Format.h"
#include "engine/text/Utf8.h"
#include "framework/kernel/utils/UtilsTexts.h"

namespace Kivo {

namespace {

// Function-local storage is built on first use, so it is ready whenever the reset callback or
// Generator() asks for it.
std::unique_ptr<engine::SystemRandom>& RandomSlot() {
    static std::unique_ptr<engine::SystemRandom> generator;
    return generator;
}

// Drops the generator on reset; the next Generator() call builds a new one. References handed out
// earlier dangle after that, so fetch it again for each use.
const engine::RuntimeResetRegistrar kReset{[] { RandomSlot().reset(); }};

// Needs non-empty text, because front() on an empty view is undefined; ParseValue returns Empty
// before calling this.
bool StartsLikeNumber(std::string_view text) {
    const char c = text.front();
    return (c >= '0' && c <= '9') || c == '-' || c == '+';
}

// Exact matches are tried over the whole list first, so with members "abc" and "ABC" the text
// "ABC" finds the second even when case is ignored. The pointer refers into info.members.
const std::pair<std::string, std::int64_t>* FindMember(const engine::EnumInfo& info, std::string_view name,
                                                       bool ignoreCase) {
    for (const auto& member : info.members) {
        if (member.first == name) return &member;
    }
    if (!ignoreCase) return nullptr;
    for (const auto& member : info.members) {
        if (engine::Utf8::EqualsIgnoreCase(member.first, name)) return &member;
    }
    return nullptr;
}

} // namespace

engine::SystemRandom& EnumUtils::Generator() {
    auto& generator = RandomSlot();
    if (!generator) generator = std::make_unique<engine::SystemRandom>();
    return *generator;
}

EnumUtils::ParseOutcome EnumUtils::ParseValue(const engine::EnumInfo& info, std::string_view text, bool ignoreCase,
                                              RangeLimits limits) {
    ParseOutcome outcome;
    const std::string trimmed = engine::Utf8::Trim(text);
    if (trimmed.empty()) {
        outcome.status = ParseStatus::Empty;
        return outcome;
    }

    if (StartsLikeNumber(trimmed)) {
        std::int64_t number = 0;
        if (!engine::TryParseInt64(trimmed, number)) {
            // A number too long for 64 bits is out of range; other text is not a number at all.
            bool digitsOnly = true;
            // Starts at 1 because the first character is already known to be a digit or sign. A
            // lone "-" is therefore NotFound, not Overflow.
            for (std::size_t i = 1; i < trimmed.size(); ++i) digitsOnly = digitsOnly && trimmed[i] >= '0' && trimmed[i] <= '9';
            outcome.status = digitsOnly && trimmed.size() > 1 ? ParseStatus::Overflow : ParseStatus::NotFound;
            outcome.piece = trimmed;
            return outcome;
        }
        // Negative numbers are compared as signed and the rest as unsigned, which avoids a
        // mixed-sign comparison. With an 8-bit unsigned type, 300 fails against 255 and -1 fails
        // against 0.
        const bool fits = number < 0 ? number >= limits.min : static_cast<std::uint64_t>(number) <= limits.max;
        if (!fits) {
            outcome.status = ParseStatus::Overflow;
            outcome.piece = trimmed;
            return outcome;
        }
        outcome.value = number;
        return outcome;
    }

    std::int64_t combined = 0;
    for (const std::string& rawPiece : engine::Utf8::Split(trimmed, ',')) {
        const std::string piece = engine::Utf8::Trim(rawPiece);
        // An empty piece, as in "A,,B", fails the whole text.
        const auto* member = piece.empty() ? nullptr : FindMember(info, piece, ignoreCase);
        if (member == nullptr) {
            outcome.status = ParseStatus::NotFound;
            outcome.piece = trimmed;
            return outcome;
        }
        // Names with values 1 and 4 combine to 5.
        combined |= member->second;
    }
    outcome.value = combined;
    return outcome;
}

void EnumUtils::ThrowIfFailed(const ParseOutcome& outcome, std::string_view text) {
    switch (outcome.status) {
    case ParseStatus::Ok:
        return;
    case ParseStatus::Empty:
        throw std::invalid_argument(std::string(UtilsTexts::kEnumEmptyText));
    case ParseStatus::NotFound:
        throw std::invalid_argument(engine::Format(UtilsTexts::kEnumValueNotFoundFormat, text));
    case ParseStatus::Overflow:
        throw std::out_of_range(engine::Format(UtilsTexts::kEnumValueOverflowFormat, outcome.piece));
    }
}

} // namespace Kivo
