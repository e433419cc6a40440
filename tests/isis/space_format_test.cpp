// A space's display format: set once, rendered against any shelf, with ref()
// reading the same database.
#include "isis/space.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace vb::isis {
namespace {

class SpaceFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto created = Space::create(m_dir / "db");
        ASSERT_TRUE(created) << created.message();
        m_space.emplace(std::move(created.value()));
        m_space->setShelfCount(2);
        for (const char* commands : {"a10§Ada§a20§^aLondon^bEngland§a30§2§", "a10§Grace§a20§^aNew York§"}) {
            ASSERT_TRUE(m_space->newRecord(0));
            ASSERT_TRUE(m_space->fieldUpdate(0, commands));
            ASSERT_TRUE(m_space->write(0));
        }
    }

    test::TempDir m_dir;
    std::optional<Space> m_space;
};

TEST_F(SpaceFormatTest, RendersTheShelfRecordWithTheDisplayFormat) {
    ASSERT_TRUE(m_space->setDisplayFormat("v10,' of 'v20^a"));
    ASSERT_TRUE(m_space->read(1, 1));
    ASSERT_TRUE(m_space->read(0, 2));
    EXPECT_EQ(*m_space->formatRecord(1), "Ada of London");
    EXPECT_EQ(*m_space->formatRecord(0), "Grace of New York");
}

TEST_F(SpaceFormatTest, RefReadsAnotherRecordOfTheSameDatabase) {
    ASSERT_TRUE(m_space->setDisplayFormat("v10,' knows ',ref(val(v30),v10)"));
    ASSERT_TRUE(m_space->read(0, 1));
    EXPECT_EQ(*m_space->formatRecord(0), "Ada knows Grace");
}

TEST_F(SpaceFormatTest, MissingOrMalformedFormatIsAnErrorNotAnEmptyText) {
    ASSERT_TRUE(m_space->read(0, 1));
    EXPECT_FALSE(m_space->formatRecord(0));

    Status bad = m_space->setDisplayFormat("if p(v10) then v10");
    EXPECT_FALSE(bad);
    EXPECT_GT(bad.error().column, 0);
    EXPECT_FALSE(m_space->formatRecord(0)) << "a rejected format must not replace the missing one";
    EXPECT_FALSE(m_space->formatRecord(5)) << "no such shelf";
}

}  // namespace
}  // namespace vb::isis
