// The type table, the affinity fallback and declared sizes.
#include <gtest/gtest.h>

#include "sources/type_constants.h"

namespace wendro::sources {
namespace {

// The table is looked up by exact name and holds lower-case names only, so each row pairs one name
// with the constant it must give. Several names share a constant on purpose: "decimal" and
// "numeric" both give 131, while "datetime", "smalldatetime" and "timestamp" all give 135.
TEST(TypeConstants, ClassicConstantsByName) {
  const struct {
    const char* name;
    int16_t constant;
  } cases[] = {{"int", 3},
               {"smallint", 2},
               {"tinyint", 17},
               {"bigint", 20},
               {"real", 4},
               {"float", 5},
               {"money", 6},
               {"bit", 11},
               {"decimal", 131},
               {"numeric", 131},
               {"char", 129},
               {"varchar", 200},
               {"text", 201},
               {"nchar", 130},
               {"nvarchar", 202},
               {"ntext", 203},
               {"binary", 128},
               {"varbinary", 204},
               {"image", 205},
               {"datetime", 135},
               {"smalldatetime", 135},
               {"uniqueidentifier", 72},
               {"boolean", 11},
               {"date", 133},
               {"time", 134},
               {"timestamp", 135},
               {"double precision", 5},
               {"unsigned big int", 20},
               {"any", 12}};
  for (const auto& c : cases) {
    auto known = KnownTypeConstants(c.name);
    // The next line dereferences the result, so a name the table lacks has to end the test here.
    ASSERT_TRUE(known) << c.name;
    EXPECT_EQ(known->ado_constant, c.constant) << c.name;
  }
  // The lookup does not fold case or resolve synonyms. ParseDeclaredType does that beforehand,
  // turning "INTEGER" into "int".
  EXPECT_FALSE(KnownTypeConstants("INT"));
  EXPECT_FALSE(KnownTypeConstants(""));
  EXPECT_FALSE(KnownTypeConstants("integer"));
}

TEST(TypeConstants, UsualSizes) {
  EXPECT_EQ(KnownTypeConstants("int")->defined_size, 4);
  EXPECT_EQ(KnownTypeConstants("int")->precision, 10);
  EXPECT_EQ(KnownTypeConstants("datetime")->defined_size, 8);
  EXPECT_EQ(KnownTypeConstants("money")->numeric_scale, 4);
  EXPECT_EQ(KnownTypeConstants("decimal")->precision, 18);
  EXPECT_EQ(KnownTypeConstants("uniqueidentifier")->defined_size, 16);
}

// These names have no row of their own or are asked for with a size, and the result follows the
// words inside the name. "big int", "mediumint" and "point" all contain "int" and get its constant
// 3. A size can change the choice: "blob" gives 205 without one and 204 with one. "json" and
// "inet" match no family and get 12, the constant of "any".
TEST(TypeConstants, NearestByAffinity) {
  const struct {
    const char* name;
    bool has_size;
    int16_t constant;
  } cases[] = {{"big int", false, 3},  {"mediumint", false, 3},
               {"point", false, 3},    {"character varying", true, 200},
               {"clob", false, 201},   {"longtext", false, 201},
               {"blob", false, 205},   {"blob", true, 204},
               {"", false, 205},       {"double", false, 5},
               {"floating", false, 5}, {"json", false, 12},
               {"inet", true, 12}};
  for (const auto& c : cases) {
    EXPECT_EQ(TypeConstantsFor(c.name, c.has_size).ado_constant, c.constant) << c.name;
  }
}

// The base comes back in lower case with outer blanks removed and inner runs of blanks or tabs
// made one space. A size that is not a number, such as "max", or that exceeds int32_t, such as
// 99999999999, leaves the optional empty instead of failing. A missing closing parenthesis still
// yields the 10 of "char(10".
TEST(TypeConstants, DeclaredTypesTakenApart) {
  const struct {
    const char* declared;
    const char* base;
    std::optional<int32_t> first, second;
  } cases[] = {{"VARCHAR(50)", "varchar", 50, std::nullopt},
               {"decimal( 18 , 2 )", "decimal", 18, 2},
               {"INTEGER", "int", std::nullopt, std::nullopt},
               {"  Unsigned   Big\tINT ", "unsigned big int", std::nullopt, std::nullopt},
               {"nvarchar(max)", "nvarchar", std::nullopt, std::nullopt},
               {"varchar(99999999999)", "varchar", std::nullopt, std::nullopt},
               {"char(10", "char", 10, std::nullopt},
               {"", "", std::nullopt, std::nullopt}};
  for (const auto& c : cases) {
    DeclaredType type = ParseDeclaredType(c.declared);
    EXPECT_EQ(type.base, c.base) << c.declared;
    EXPECT_EQ(type.first, c.first) << c.declared;
    EXPECT_EQ(type.second, c.second) << c.declared;
  }
}

TEST(TypeConstants, DeclaredSizesGoWhereTheyBelong) {
  // Runs the three steps in the order they depend on each other: the base and the presence of a
  // size choose the constants, then ApplyDeclaredSizes overwrites them in place.
  auto sized = [](const char* declared) {
    DeclaredType type = ParseDeclaredType(declared);
    TypeConstants constants = TypeConstantsFor(type.base, type.first.has_value());
    ApplyDeclaredSizes(type, constants);
    return constants;
  };
  EXPECT_EQ(sized("varchar(50)").defined_size, 50);
  EXPECT_EQ(sized("decimal(18,2)").precision, 18);
  EXPECT_EQ(sized("decimal(18,2)").numeric_scale, 2);
  // For decimals the declared numbers are precision and scale, so the size in bytes stays 19.
  EXPECT_EQ(sized("decimal(18,2)").defined_size, 19);
  EXPECT_EQ(sized("numeric(7)").numeric_scale, 0);
  // The 11 is ignored, since an int keeps its 4 bytes whatever its declaration says.
  EXPECT_EQ(sized("int(11)").defined_size, 4);
  // A precision too large for the field is held at 32767, the largest int16_t, and does not wrap
  // around.
  EXPECT_EQ(sized("decimal(99999,2)").precision, 32767);
}

}  // namespace
}  // namespace wendro::sources
