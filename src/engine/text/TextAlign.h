/*
 * Declares separate horizontal and vertical text alignment choices, three each.
 */
#pragma once

namespace baize::engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

}  // namespace baize::engine
