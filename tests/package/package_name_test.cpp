// Package names become folders: every unusable name is refused, and names
// that differ only in letter case are one package.
#include "package/package_name.h"

#include <gtest/gtest.h>

namespace vb::package {
namespace {

TEST(PackageName, RefusesNamesThatCannotBeSafeFolders) {
    const struct {
        std::string name;
        int code;
    } cases[] = {
        {"", kNameEmpty},
        {std::string(29, 'a'), kNameTooLong},
        {"a/b", kNameBadCharacter},
        {"a\\b", kNameBadCharacter},
        {"..", kNameBadCharacter},
        {".", kNameBadCharacter},
        {".hidden", kNameBadCharacter},
        {"trailing.", kNameBadCharacter},
        {" padded", kNameBadCharacter},
        {"what?", kNameBadCharacter},
        {"say \"hi\"", kNameBadCharacter},
        {"tab\there", kNameBadCharacter},
        {"a:b", kNameBadCharacter},
        {"con", kNameReserved},
        {"NUL.txt", kNameReserved},
        {"Lpt3", kNameReserved},
        {"com9.rtf", kNameReserved},
    };
    for (const auto& c : cases) {
        const Status status = CheckPackageName(c.name);
        EXPECT_FALSE(status.ok()) << c.name;
        EXPECT_EQ(status.error().code, c.code) << c.name;
        EXPECT_FALSE(status.message().empty()) << c.name;
    }
}

TEST(PackageName, AcceptsOrdinaryNamesUpToTwentyEightCharacters) {
    for (const std::string& name : std::vector<std::string>{"Acme", "Sales 2026", "Ingénieur à Lyon", "Contoso (2)", std::string(28, 'x'), "com10",
                             "console", "a.b"})
        EXPECT_TRUE(CheckPackageName(name).ok()) << name;
    // 28 characters, more bytes: the limit counts characters.
    EXPECT_TRUE(CheckPackageName(std::string(14, 'a') + "ééééééééééééé" + "b").ok());
}

TEST(PackageName, LetterCaseDoesNotMakeAnotherPackage) {
    EXPECT_TRUE(SamePackageName("Acme", "ACME"));
    EXPECT_TRUE(SamePackageName("Café Noir", "CAFÉ NOIR"));
    EXPECT_FALSE(SamePackageName("Acme", "Acme2"));
    EXPECT_EQ(FoldPackageName("ÉCOLE Nord"), "école nord");
}

}  // namespace
}  // namespace vb::package
