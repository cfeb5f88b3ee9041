// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/PackedState.h"

#include <cstring>

namespace quendrel {

namespace {

// Packs a model state into a fixed array of bytes and unpacks it again. Both directions walk the
// state through EachPackedPiece, so the order of the bytes is decided in one place. The bytes
// carry no tags or lengths, and the step number travels beside them.
constexpr std::size_t kExtendedBytes = 10;

// Walks the bytes of a PackedState in one order for packing and unpacking.
template <typename Byte>
class Cursor {
  public:
    explicit Cursor(Byte* bytes) : at_(bytes) {}

    void Take(Extended& value) {  // unpacking
        value = 0;
        std::memcpy(&value, at_, kExtendedBytes);
        at_ += kExtendedBytes;
    }
    void Put(const Extended& value) {  // packing
        std::memcpy(at_, &value, kExtendedBytes);
        at_ += kExtendedBytes;
    }
    // An Extended takes the overload above, since a plain function wins over a template that
    // matches equally well; other types are kept in one byte.
    template <typename Small>
    void Take(Small& value) {
        value = static_cast<Small>(*at_++);
    }
    template <typename Small>
    void Put(const Small& value) {
        *at_++ = static_cast<std::uint8_t>(value);
    }

  private:
    // Not checked against the end of the array, so kSize must cover every piece that
    // EachPackedPiece visits.
    Byte* at_;
};

// Visits every piece but StepNumber, in the one order of the packed bytes.
template <typename State, typename Visit>
void EachPackedPiece(State& state, Visit&& visit) {
    for (const auto& piece : kStateNumbers)
        visit(state.*piece.member);
    for (const auto& piece : kStateSwitches)
        visit(state.*piece.member);
    // Slots count from 1; slot 0 is not packed, and after Unpack it holds what a new ModelState
    // has there.
    for (const auto& piece : kStatePointArrays) {
        for (int i = 1; i <= kMaxTaons; ++i)
            visit((state.*piece.member)[i]);
    }
    for (int i = 1; i <= kMaxTaons; ++i)
        visit(state.IsGravon[i]);
}

}  // namespace

PackedState::PackedState(const ModelState& state) : stepNumber_(state.StepNumber) {
    Cursor<std::uint8_t> cursor(bytes_.data());
    EachPackedPiece(state, [&cursor](const auto& value) { cursor.Put(value); });
}

ModelState PackedState::Unpack() const {
    ModelState state;
    Cursor<const std::uint8_t> cursor(bytes_.data());
    EachPackedPiece(state, [&cursor](auto& value) { cursor.Take(value); });
    state.StepNumber = stepNumber_;
    return state;
}

}  // namespace quendrel
