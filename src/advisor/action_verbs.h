// The action-verb set of the "no action verbs" rule: the verbs of the
// resources advisor/verbs-past.txt and advisor/verbs-present.txt (lower
// case, one a line). Load it once per run and share it.
#pragma once

#include <memory>
#include <set>
#include <string>

namespace vb::advisor {

using WordSet = std::set<std::string, std::less<>>;

std::shared_ptr<const WordSet> LoadActionVerbs();

}  // namespace vb::advisor
