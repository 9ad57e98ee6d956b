#pragma once

namespace GamePlay {

// The mood of a guest's order bubble; it sets prices, likes and smiles.
enum class BubbleStatus { Happy = 0, Sad = 1, Angry = 2, None = 3 };

}  // namespace GamePlay
