// The shell's part of every test environment: the test database as the
// program's main connection, let go when the TestEnv ends. Linked as object code into every test
// of the shell layer and above (not through an archive), so that this
// registration runs before the first test.
#include "shell/AppState.h"
#include "tests/support/TestSupport.h"

namespace ward::test {

namespace {

[[maybe_unused]] const bool kRegistered = (TestEnv::addEndStep([] { shell::MainConnection.reset(); }), true);

} // namespace

db::ConnectionPtr TestEnv::openAsMain(int timeoutSeconds) const
{
    shell::MainConnection = open(timeoutSeconds);
    return shell::MainConnection;
}

} // namespace ward::test
