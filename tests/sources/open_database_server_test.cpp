#include "sources/open_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "schema_description.h"
#include "support/postgresql_server.h"

namespace wendro::sources {
namespace {

using test_support::DescribeObjects;
using test_support::TestServer;
using ::testing::ElementsAre;

TEST(ReadDatabaseTest, ChoosesTheServerReaderFromTheSourceTextAndPassesTheSchemaNames) {
  test_support::UseTestOdbcDrivers();
  const test_support::PostgreSQLServer& server = TestServer();
  const std::string uri_host = "postgresql://" + server.user + "@/" + server.database +
                               "?host=" + server.host + "&port=" + server.port;
  const std::string sources[] = {
      uri_host,
      "postgres://" + server.user + "@/" + server.database + "?host=" + server.host +
          "&port=" + server.port,
      server.Conninfo(),
      "odbc:DSN=wendro_sample",
      "odbc:" + server.OdbcConnection(),
  };
  for (const std::string& source : sources) {
    Schema schema = ReadDatabase(source, DatabaseOptions{{"sales"}});
    EXPECT_THAT(DescribeObjects(schema.tables), ElementsAre("sales.regions TABLE")) << source;
  }
}

TEST(ReadDatabaseTest, ATextThatNamesNoKindOfDatabaseSaysWhichOnesItReads) {
  try {
    ReadDatabase("colour=blue", {});
    ADD_FAILURE() << "accepted";
  } catch (const SourceError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("postgresql:// URI"));
    EXPECT_THAT(error.what(), ::testing::HasSubstr("odbc:CONNECTION-STRING"));
  }
}

}  // namespace
}  // namespace wendro::sources
