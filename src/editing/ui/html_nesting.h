// How deeply the elements of an HTML document nest, found in one pass over
// its bytes before the editor's HTML import sees it: that import takes time
// growing with the square of the nesting, so a document nested thousands of
// levels deep (damaged or hostile) would hold the program for hours.
#pragma once

#include <cstddef>
#include <string_view>

namespace vb::editing {

// Far deeper than any real document (tables inside lists inside tables
// reach a few dozen levels), and imported in a moment.
inline constexpr std::size_t kMaxHtmlNesting = 1000;

// The greatest depth of elements that must be closed. Elements without
// content (br, img …) and those a following sibling closes (p, li, td …)
// do not count, nor do comments, declarations and the bodies of script
// and style elements.
std::size_t htmlNestingDepth(std::string_view html);

}  // namespace vb::editing
