// The local HTTP server the download tests run against: each mode answers the way its name says, so a
// downloader test that fails points at the downloader, not at the fixture.
#include "tests/support/HttpServer.h"

#include <unistd.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempDir.h"

using namespace testing_support;

namespace {

// One raw HTTP/1.0 exchange: the whole answer (head and body) as the server sent it until it closed.
std::string Fetch(int port, const std::string& path, const std::string& extraHeader = "") {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{2, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(s);
        return "";
    }
    std::string request = "GET /" + path + " HTTP/1.0\r\n" + extraHeader + "\r\n";
    send(s, request.data(), request.size(), 0);
    std::string answer;
    char buf[4096];
    for (ssize_t n; (n = recv(s, buf, sizeof buf, 0)) > 0;) answer.append(buf, static_cast<size_t>(n));
    close(s);
    return answer;
}

std::string Body(const std::string& answer) {
    size_t end = answer.find("\r\n\r\n");
    return end == std::string::npos ? "" : answer.substr(end + 4);
}

}  // namespace

TEST(HttpServerFixture, EachModeAnswersAsNamed) {
    TempDir root;
    std::string content(10000, 'x');
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 26);
    std::ofstream(root / "file.bin", std::ios::binary) << content;
    HttpServer server(root.Path());
    ASSERT_GT(server.Port(), 0);
    EXPECT_EQ(server.Url("a/b"), "http://127.0.0.1:" + std::to_string(server.Port()) + "/a/b");

    std::string plain = Fetch(server.Port(), "file.bin");
    EXPECT_NE(plain.find(" 200 "), std::string::npos) << plain.substr(0, 200);
    EXPECT_EQ(Body(plain), content);

    std::string rest = Fetch(server.Port(), "file.bin", "Range: bytes=4000-\r\n");
    EXPECT_NE(rest.find(" 206 "), std::string::npos);
    EXPECT_NE(rest.find("Content-Range: bytes 4000-9999/10000"), std::string::npos);
    EXPECT_EQ(Body(rest), content.substr(4000));

    for (std::string path : {"404/file.bin", "missing.bin", "../etc/passwd"})
        EXPECT_NE(Fetch(server.Port(), path).find(" 404 "), std::string::npos) << path;

    std::string dropped = Fetch(server.Port(), "drop/file.bin");
    EXPECT_NE(dropped.find("Content-Length: 10000"), std::string::npos);
    EXPECT_EQ(Body(dropped), content.substr(0, 5000));

    EXPECT_EQ(Body(Fetch(server.Port(), "dropfirst/file.bin")), content.substr(0, 5000));
    EXPECT_EQ(Body(Fetch(server.Port(), "dropfirst/file.bin")), content);
    EXPECT_EQ(Body(Fetch(server.Port(), "slow/file.bin")), content);
    std::string noLength = Fetch(server.Port(), "noLength/file.bin");
    EXPECT_EQ(noLength.find("Content-Length"), std::string::npos);
    EXPECT_EQ(Body(noLength), content);

    // A stalled answer keeps the connection open after half the file: the 2 s receive limit ends it.
    EXPECT_EQ(Body(Fetch(server.Port(), "stall/file.bin")), content.substr(0, 5000));

    EXPECT_NE(server.Requests().find("GET /file.bin range=bytes=4000-"), std::string::npos) << server.Requests();
}
