// Career records for composition tests, stored as the career wizard stores
// them (escaped texts): a first job, an ordinary career of three jobs, a
// career of twelve jobs near or over 50 with publications, meetings and
// references, and an ordinary career written in several alphabets whose
// texts carry RTF's own characters and mark-up.
#pragma once

#include "isis/record.h"

#include <string>
#include <vector>

namespace vb::compose::testing {

isis::Record FirstJobCareer();
isis::Record OrdinaryCareer();
isis::Record OverFiftyCareer();
isis::Record InternationalCareer();

struct NamedCareer {
    std::string name;
    isis::Record record;
};
std::vector<NamedCareer> AllCareers();

}  // namespace vb::compose::testing
