// `corvane-bench serve` stopped as a user stops it: Ctrl-C or SIGTERM end it at once with
// status 0, and a panel that stops (its scenario gone when it starts again at its end) ends
// it with status 1, with no signal; a port taken already is one line saying what to do.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/child_process.h"
#include "test_client.h"

namespace serve_test {
namespace {

namespace fs = std::filesystem;

// A port nothing listens on now: the one the system hands out, closed again.
uint16_t free_port() {
  boost::asio::io_context io;
  const boost::asio::ip::tcp::acceptor acceptor(io,
                                                {boost::asio::ip::make_address("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}

// The server answers: it has set its signals up before it listens.
bool serving(uint16_t port) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    if (get(port, "/status").status == 200) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(ServeCommand, StopsOnASignalOrWhenThePanelStops) {
  const struct {
    const char* what;
    int signal;  // 0: the scenario is taken away instead
    int status;
  } cases[] = {{"Ctrl-C", SIGINT, 0}, {"SIGTERM", SIGTERM, 0}, {"the panel stops", 0, 1}};
  const fs::path folder =
      fs::temp_directory_path() / ("corvane-serve-stop-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path scenario = folder / "short.json";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A third of a second: it starts again, and reads its file again, three times a second.
    std::ofstream(scenario) << R"({ "frame_rate": 18, "duration": 0.3, "events": [] })";
    const uint16_t port = free_port();
    ChildProcess serve({CORVANE_BENCH, "serve", "--module", CORVANE_ELF_PATH, "--panel",
                        CORVANE_SOURCE_DIR "/panels/panel.cfg", "--scenario", scenario.string(),
                        "--listen", "127.0.0.1:" + std::to_string(port)});
    ASSERT_TRUE(serving(port));
    if (c.signal) kill(serve.pid(), c.signal);
    else fs::remove(scenario);
    EXPECT_EQ(serve.wait_for_exit(std::chrono::seconds(30)), c.status);
  }
  fs::remove_all(folder);
}

// A port another program listens on: one line saying what to do, and no server.
TEST(ServeCommand, APortTakenAlreadySaysWhatToDo) {
  boost::asio::io_context io;
  const boost::asio::ip::tcp::acceptor taken(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
  const std::string listen = "127.0.0.1:" + std::to_string(taken.local_endpoint().port());
  const CommandResult r =
      run_command({CORVANE_BENCH, "serve", "--module", CORVANE_ELF_PATH, "--panel",
                   CORVANE_SOURCE_DIR "/panels/panel.cfg", "--listen", listen},
                  {.limit = std::chrono::seconds(60)});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("cannot listen on " + listen + ": "), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(": is another serve running? pick another port with --listen\n"),
            std::string::npos)
      << r.errors;
  EXPECT_EQ(r.output.find("open http"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace serve_test
