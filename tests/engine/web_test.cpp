// The web client against a real HTTP server on a loopback port: texts with headers, PNG pictures, and
// every way a download can go wrong ending as a failure within its limits.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/log.hpp"
#include "engine/web.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/http_server.hpp"

namespace {
using Route = TestHttpServer::Route;

// Polls as the game loop does until the request ends; false if it is still under way after `seconds`.
bool pollUntilDone(WebClient& client, const WebRequest& r, double seconds = 10) {
  // The steady clock can't jump when the system time is set, so the limit measures real elapsed
  // time.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!r.done() && std::chrono::steady_clock::now() < deadline) {
    client.poll();
    // The short sleep leaves the transfer and the server time to run instead of spinning on the
    // request.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Asked again after the loop, so a request that the very last poll finished still counts as
  // done.
  return r.done();
}

// Gives each test its own server and client. Members are destroyed in reverse order, so the client
// goes before the server it talks to.
struct WebTest : ::testing::Test {
  TestHttpServer server;
  WebClient client;
  void SetUp() override { Log::setQuiet(true); }
  void TearDown() override {
    // Ends what a test left running, such as a request to a hanging route, while both client and
    // server still exist.
    client.cancelAll();
    Log::setQuiet(false);
  }
};
}  // namespace

TEST_F(WebTest, FetchesATextWithTheAddedHeaderLines) {
  server.route("/list.txt", Route::text("POCETAK!!!x KRAJ!!!"));
  auto r = client.getText(server.url("/list.txt"), {"User-Agent: Test / 1.0", "X-Extra: 2"});
  EXPECT_FALSE(r->done()) << "a download is never finished by the call that starts it";
  ASSERT_TRUE(pollUntilDone(client, *r));
  EXPECT_TRUE(r->ok()) << r->error();
  EXPECT_EQ(r->text(), "POCETAK!!!x KRAJ!!!");
  EXPECT_EQ(r->status(), 200);
  auto heads = server.requestsFor("/list.txt");
  // An ASSERT, because the lines below index heads[0] and must not run on an empty list.
  ASSERT_EQ(heads.size(), 1u);
  // The leading line break ties the match to the start of a header line, so the same words inside
  // another header's value would not pass.
  EXPECT_NE(heads[0].find("\r\nUser-Agent: Test / 1.0"), std::string::npos) << heads[0];
  EXPECT_NE(heads[0].find("\r\nX-Extra: 2"), std::string::npos) << heads[0];
  EXPECT_EQ(client.active(), 0u);
}

// Connecting, sending and receiving (a TLS handshake with it) are no part of a frame: the request goes
// out and is answered while nothing polls, and a poll then only hands the result over.
TEST_F(WebTest, ATransferMovesOnWhileTheGameLoopDoesNotPoll) {
  server.route("/list.txt", Route::text("answered"));
  auto r = client.getText(server.url("/list.txt"));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits on the server's own count and never calls poll, so the request can only have arrived
  // through work done outside the polling thread.
  while (server.requestCount() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(server.requestsFor("/list.txt").size(), 1u) << "the request went out without a poll";
  EXPECT_FALSE(r->done()) << "a request is finished only by a poll, on the game's thread";
  ASSERT_TRUE(pollUntilDone(client, *r));
  EXPECT_EQ(r->text(), "answered");
}

TEST_F(WebTest, FollowsARedirectWithinHttp) {
  // The target is the server's full address, known only once the fixture's server exists, so the
  // route is built inside the test.
  server.route("/old", Route::redirect(server.url("/new")));
  server.route("/new", Route::text("moved here"));
  auto r = client.getText(server.url("/old"));
  ASSERT_TRUE(pollUntilDone(client, *r));
  EXPECT_TRUE(r->ok()) << r->error();
  EXPECT_EQ(r->text(), "moved here");
}

// Each server misbehaviour ends the download as a failed one, well within the limits, with no body.
struct FailureCase {
  const char* name;
  Route route;
  WebLimits limits;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

struct WebFailureTest : WebTest, ::testing::WithParamInterface<FailureCase> {};

// Limits short enough for a hanging route to end soon. The default cap of 65,536 bytes lies far
// below the ten-megabyte bodies and far above the short ones.
WebLimits quick(size_t maxBytes = 64 * 1024) {
  WebLimits l;
  l.connectTimeoutMs = 1000;
  l.totalTimeoutMs = 1500;
  l.maxBytes = maxBytes;
  return l;
}

TEST_P(WebFailureTest, EndsAsAFailureWithinItsLimits) {
  const FailureCase& c = GetParam();
  // Copied because the parameter is const and shared, while the redirect's address differs with
  // each run's server.
  Route route = c.route;
  if (route.status == 302) route.location = server.url("/loop");  // redirects to itself
  server.route("/loop", route);
  auto started = std::chrono::steady_clock::now();
  auto r = client.getText(server.url("/loop"), {}, c.limits);
  // Eight seconds is well above the 1.5 s total limit, so running out here means the client did
  // not keep its own limit.
  ASSERT_TRUE(pollUntilDone(client, *r, 8)) << "still under way";
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_FALSE(r->ok());
  EXPECT_FALSE(r->error().empty());
  // Holds for the 404 and 500 routes too: their bodies, "missing" and "oops", must not reach the
  // caller as text.
  EXPECT_TRUE(r->text().empty());
  // One second of slack for polling and a busy machine: with 1500 ms allowed, the download must be
  // over in under 2.5 s.
  EXPECT_LT(took, c.limits.totalTimeoutMs / 1000.0 + 1.0);
  EXPECT_EQ(client.active(), 0u);
}

const std::string kTenMegabytes(10 * 1024 * 1024, 'x');

// The two ten-megabyte cases differ only in whether the length is sent, so the cap must hold with
// and without an announced size. The 101-byte body against a cap of 100 pins the boundary. The
// redirect's target is left empty here and filled in by the test. Each name becomes part of a
// test's name, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Web, WebFailureTest,
    ::testing::Values(FailureCase{"not_found", Route::text("missing", 404), quick()},
                      FailureCase{"server_error", Route::text("oops", 500), quick()},
                      FailureCase{"never_answers", Route::hang(), quick()},
                      FailureCase{"trickles_past_the_time_out", Route::trickle(std::string(100, 'a'), 100), quick()},
                      FailureCase{"ten_megabytes_announced", Route::text(kTenMegabytes), quick()},
                      FailureCase{"ten_megabytes_unannounced", Route::text(kTenMegabytes).withoutLength(), quick()},
                      FailureCase{"one_byte_over_the_cap", Route::text(std::string(101, 'b')), quick(100)},
                      FailureCase{"redirects_in_a_loop", Route::redirect(""), quick()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebTest, FetchesOnlyHttpAndHttpsAddresses) {
  for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "gopher://x", "http://"}) {
    SCOPED_TRACE(address);
    auto r = client.getText(address);
    EXPECT_TRUE(r->done()) << "refused at once";
    EXPECT_FALSE(r->ok());
  }
  // The refusals must come before anything counts as a request.
  EXPECT_EQ(client.requestsMade(), 0);
  EXPECT_TRUE(isWebAddress("HTTPS://example.org/a"));
}

// The first address is plain http and is accepted, so the failure can only come from how the
// redirect is handled.
TEST_F(WebTest, ARedirectToAnotherSchemeIsNotFollowed) {
  server.route("/away", Route::redirect("file:///etc/hostname"));
  auto r = client.getText(server.url("/away"), {}, quick());
  ASSERT_TRUE(pollUntilDone(client, *r));
  EXPECT_FALSE(r->ok());
  EXPECT_TRUE(r->text().empty());
}

TEST_F(WebTest, DecodesAPngPictureAtItsOwnSize) {
  server.route("/pic.png", Route::picture(pngBytes(30, 20, 0xFF336699u)));
  auto r = client.getPicture(server.url("/pic.png"));
  ASSERT_TRUE(pollUntilDone(client, *r));
  ASSERT_TRUE(r->ok()) << r->error();
  EXPECT_EQ(r->picture().w, 30);
  EXPECT_EQ(r->picture().h, 20);
  // (29, 19) is the last pixel of a 30 x 20 picture, so a wrong row length or a cut-off end would
  // show here.
  EXPECT_EQ(r->picture().at(29, 19), 0xFF336699u);
}

TEST_F(WebTest, APictureIsFittedWithinTheSideAsked) {
  // Left half dark, right half light: the fitted picture keeps both halves and their colours.
  Pixmap halves(400, 100, 0xFF204060u);
  for (int y = 0; y < 100; ++y)
    for (int x = 200; x < 400; ++x) halves.set(x, y, 0xFFE0C0A0u);
  server.route("/wide.png", Route::picture(pngBytesOf(halves)));
  server.route("/small.png", Route::picture(pngBytes(30, 20, 0xFF336699u)));
  WebLimits fit;
  // The longer side is brought to 50: 400 x 100 shrinks by 8 to 50 wide and 12.5 high, which is
  // expected as 12.
  fit.fitPictureSide = 50;
  auto wide = client.getPicture(server.url("/wide.png"), fit);
  auto small = client.getPicture(server.url("/small.png"), fit);
  // Both downloads share one client, so the polls spent on the first also move the second on.
  ASSERT_TRUE(pollUntilDone(client, *wide) && pollUntilDone(client, *small));
  ASSERT_TRUE(wide->ok()) << wide->error();
  EXPECT_EQ(wide->picture().w, 50);
  EXPECT_EQ(wide->picture().h, 12);
  // The colours meet at column 200 / 8 = 25. Columns 10 and 40 lie well away from it, so blending
  // at the border can't change them.
  EXPECT_EQ(wide->picture().at(10, 6), 0xFF204060u);
  EXPECT_EQ(wide->picture().at(40, 6), 0xFFE0C0A0u);
  EXPECT_EQ(small->picture().w, 30) << "a picture within the side keeps its size";
  EXPECT_EQ(small->picture().at(29, 19), 0xFF336699u);
}

struct PictureCase {
  const char* name;
  std::string body;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

// A PNG whose header says it is `w` x `h` although its pixels are those of a small picture.
std::string pngClaiming(uint32_t w, uint32_t h) {
  std::string b = pngBytes(4, 4, 0xFFFFFFFFu);
  // In a PNG the width fills bytes 16 to 19 and the height bytes 20 to 23, highest byte first. A
  // width of 4096 is written as 0, 0, 16, 0.
  for (int i = 0; i < 4; ++i) {
    b[size_t(16 + i)] = char((w >> (24 - 8 * i)) & 0xFF);
    b[size_t(20 + i)] = char((h >> (24 - 8 * i)) & 0xFF);
  }
  return b;
}

TEST_F(WebTest, RefusesWhatIsNotASmallEnoughPng) {
  std::string truncated = pngBytes(64, 64, 0xFF00FF00u);
  // Half the bytes keep the start of a real PNG, so the refusal has to come from the missing rest.
  truncated.resize(truncated.size() / 2);
  const PictureCase cases[] = {
      {"garbage", std::string(5000, '\x5A')},
      {"a_text", "<html>not a picture</html>"},
      {"truncated_png", truncated},
      {"wider_than_the_cap", pngClaiming(4096, 16)},
      {"taller_than_the_cap", pngClaiming(16, 2049)},
      {"no_pixels", pngClaiming(0, 16)},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    server.route("/bad.png", Route::picture(c.body));
    auto r = client.getPicture(server.url("/bad.png"));
    // A request still under way ends the whole test, while the EXPECTs below let the remaining
    // cases run.
    ASSERT_TRUE(pollUntilDone(client, *r));
    EXPECT_FALSE(r->ok());
    EXPECT_EQ(r->picture().w, 0);
  }
}

TEST_F(WebTest, DroppingTheLastReferenceCancelsTheTransfer) {
  server.route("/hang", Route::hang());
  auto r = client.getText(server.url("/hang"));
  client.poll();
  EXPECT_EQ(client.active(), 1u);
  // The test holds the request only through this pointer. The count is read after one more poll,
  // which is when the transfer must be gone.
  r.reset();
  client.poll();
  EXPECT_EQ(client.active(), 0u);
}

// A routine awaits a download frame by frame; the game loop's poll moves it on.
namespace {
struct Downloader : Component {
  const char* className() const override { return "Downloader"; }
  std::string got;
  // The address is taken by value so that the routine keeps its own copy: the caller's temporary
  // string is gone before the routine ends.
  Routine fetch(std::string url) {
    // Held in the routine across the wait, since dropping the last reference would cancel the
    // download.
    auto r = WebClient::global().getText(url);
    co_await *r;
    // A failure also leaves text here, so the test's loop ends early and the message shows the
    // error.
    got = r->ok() ? r->text() : "failed: " + r->error();
  }
};
}  // namespace

TEST_F(WebTest, ARoutineResumesOnTheFrameAfterItsDownloadFinished) {
  server.route("/a", Route::text("hello"));
  Harness h;
  h.build([](Scene& s) { s.create("host").add<Downloader>(); });
  auto* d = h.get("host").get<Downloader>();
  d->startRoutine(d->fetch(server.url("/a")));
  // At most 2000 frames with 2 ms between them, so a download that never ends fails the test after
  // some seconds instead of hanging it.
  for (int i = 0; i < 2000 && d->got.empty(); ++i) {
    h.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(d->got, "hello");
}
