#include "advisor/action_verbs.h"

#include "foundation/resources.h"
#include "foundation/text_util.h"

namespace vb::advisor {

std::shared_ptr<const WordSet> LoadActionVerbs() {
    auto verbs = std::make_shared<WordSet>();
    for (std::string_view name : {"advisor/verbs-past.txt", "advisor/verbs-present.txt"}) {
        std::optional<std::string_view> text = resources::find(name);
        if (!text) continue;
        for (const std::string& line : foundation::Parse(*text, "\n")) {
            std::string verb = foundation::TrimEx(line);
            if (!verb.empty()) verbs->insert(std::move(verb));
        }
    }
    return verbs;
}

}  // namespace vb::advisor
