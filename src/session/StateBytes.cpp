// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/StateBytes.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "session/EngineStatePieces.h"

namespace quendrel::session {

namespace {

// Turns an engine state into a byte string and back. The image is this text, a layout number, the
// model and then the other pieces in the order ForEachPiece visits them. Writer and reader go
// through the same visitor, so a piece added there enters both at once and changes the layout
// number. Reading checks the opening text, the layout, the bytes left before each copy and finally
// that none remain, and hands out a state only when all of it fits.
constexpr std::string_view kMagic = "quendrel engine state\n";

// Decides the form of a piece: its memory if it is trivially copyable, otherwise a text with its
// length in front.
template <typename T>
constexpr bool kRaw = std::is_trivially_copyable_v<T>;
static_assert(kRaw<ModelState>, "the model is stored as its memory");

// The sizes of the fixed pieces, so that an image of another layout is refused.
std::uint64_t Layout() {
    // Multiplying by 31 makes the order count as well as the sizes: a model of 100 bytes followed
    // by pieces of 4 and 8 gives 96232, by 8 and 4 gives 96352.
    std::uint64_t sum = sizeof(ModelState);
    ForEachPiece([&sum](const char*, auto member, auto, OnUndo) {
        using T = std::remove_reference_t<decltype(std::declval<EngineState>().*member)>;
        // A text adds a fixed 1, as its length belongs to the state and not to the layout.
        if constexpr (kRaw<T>)
            sum = sum * 31 + sizeof(T);
        else
            sum = sum * 31 + 1;
    });
    return sum;
}

void Put(std::string& out, const void* data, std::size_t size) {
    out.append(static_cast<const char*>(data), size);
}

template <typename T>
void PutPiece(std::string& out, const T& piece) {
    if constexpr (kRaw<T>) {
        Put(out, &piece, sizeof piece);
    } else {
        static_assert(std::is_same_v<T, std::string>, "a piece is raw memory or a text");
        // The length goes first in eight bytes so that the reader knows where the text ends: "abc"
        // takes 11 bytes.
        const std::uint64_t size = piece.size();
        Put(out, &size, sizeof size);
        out += piece;
    }
}

// Reads the image from its start; every read checks what is left.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    void Take(void* data, std::size_t size) {
        if (rest_.size() < size)
            throw NotAStateImage("the state image is cut short");
        // Copying bytes works wherever the piece lies in the image, which need not be aligned for
        // its type.
        std::memcpy(data, rest_.data(), size);
        rest_.remove_prefix(size);
    }

    template <typename T>
    void TakePiece(T& piece) {
        if constexpr (kRaw<T>) {
            Take(&piece, sizeof piece);
        } else {
            std::uint64_t size = 0;
            Take(&size, sizeof size);
            // The length comes from the image, so it is compared with what is left before any text
            // of that size is made.
            if (rest_.size() < size)
                throw NotAStateImage("the state image is cut short");
            piece.assign(rest_.data(), size);
            rest_.remove_prefix(size);
        }
    }

    bool AtEnd() const { return rest_.empty(); }

  private:
    std::string_view rest_;
};

}  // namespace

std::string StateBytes(const EngineState& state) {
    std::string out(kMagic);
    const std::uint64_t layout = Layout();
    PutPiece(out, layout);
    PutPiece(out, state.model);
    ForEachPiece([&](const char*, auto member, auto, OnUndo) { PutPiece(out, state.*member); });
    return out;
}

EngineState StateFromBytes(std::string_view bytes) {
    // An input shorter than the opening text fails here too, so the substr below cannot start past
    // the end.
    if (bytes.substr(0, kMagic.size()) != kMagic)
        throw NotAStateImage("not the image of a state of the engine");
    Reader reader(bytes.substr(kMagic.size()));
    std::uint64_t layout = 0;
    reader.TakePiece(layout);
    // Must come before the pieces are read, since their sizes are those of this build.
    if (layout != Layout())
        throw NotAStateImage("the state image comes from an engine of another layout");
    // Filled locally; the engine's own variables stay as they are until a caller restores this
    // state.
    EngineState state;
    reader.TakePiece(state.model);
    ForEachPiece([&](const char*, auto member, auto, OnUndo) { reader.TakePiece(state.*member); });
    if (!reader.AtEnd())
        throw NotAStateImage("the state image is longer than a state");
    return state;
}

}  // namespace quendrel::session
