#include "sources/mariadb_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wendro::sources {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(EnumLabelsTest, ReadsTheLabelsAsTheServerQuotesThem) {
  EXPECT_THAT(EnumLabels("enum('a','b c','')"), ElementsAre("a", "b c", ""));
  EXPECT_THAT(EnumLabels("set('it''s','x,y','back\\\\slash')"),
              ElementsAre("it's", "x,y", "back\\slash"));
  EXPECT_THAT(EnumLabels("varchar(10)"), IsEmpty());
}

// The server test reads every type of a real table; these are the rules
// that a catalog can only reach with unusual input.
TEST(MariaDBTypeFactsTest, SizesComeFromTheCatalogWhereItStatesThem) {
  struct Case {
    MariaDBType type;
    int16_t ado;
    int32_t size;
  };
  const Case cases[] = {
      {{"ENUM", "enum('añoñú','b')", 3, std::nullopt, std::nullopt},
       200,
       5},                                                        // characters, not bytes
      {{"set", "set", 13, std::nullopt, std::nullopt}, 200, 13},  // no labels: the longest value
      {{"longblob", "longblob", 4294967295, std::nullopt, std::nullopt}, 205, 2147483647},
      {{"uuid", "uuid", std::nullopt, std::nullopt, std::nullopt}, 72, 16},
      {{"inet6", "inet6", 39, std::nullopt, std::nullopt},
       200,
       39},  // unknown, with a length: varchar
  };
  for (const Case& c : cases) {
    MariaDBTypeFacts facts = MariaDBTypeFactsOf(c.type);
    EXPECT_EQ(facts.constants.ado_constant, c.ado) << c.type.column_type;
    EXPECT_EQ(facts.constants.defined_size, c.size) << c.type.column_type;
  }
}

}  // namespace
}  // namespace wendro::sources
