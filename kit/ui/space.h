#pragma once

namespace Tessmor::Brackenkit {

// Which axes an offset or a size is given along: the world's, or an object's own (turned and scaled
// with it).
enum class Space { World = 0, Self = 1 };

}  // namespace Tessmor::Brackenkit
