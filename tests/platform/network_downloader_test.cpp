#include "app/platform/downloads/network_downloader.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

#include "app/platform/downloads/fake_downloader.h"

namespace nimbril {
namespace network_downloader_test {

// Answers each path with canned bytes; "/silent" never answers.
class CannedServer : public QObject {
public:
    CannedServer() {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    void answer(const QByteArray& path, const QByteArray& reply) { m_replies[path] = reply; }

private:
    void serve(QTcpSocket* socket) {
        QByteArray& request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        const QByteArray path = request.split(' ').value(1);
        auto found = m_replies.find(path);
        if (found == m_replies.end()) return;
        socket->write(found->second);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    std::map<QByteArray, QByteArray> m_replies;
    std::map<QTcpSocket*, QByteArray> m_requests;
};

// Sends what asks for https://downloads.test/... to the canned server over plain HTTP, so the
// downloader's own handling of answers is what the test sees.
class LocalNetwork : public QNetworkAccessManager {
public:
    explicit LocalNetwork(quint16 port) : m_port(port) {}

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* data) override {
        QNetworkRequest local(request);
        QUrl url = request.url();
        url.setScheme(QStringLiteral("http"));
        url.setHost(QStringLiteral("127.0.0.1"));
        url.setPort(m_port);
        local.setUrl(url);
        return QNetworkAccessManager::createRequest(operation, local, data);
    }

private:
    quint16 m_port;
};

QByteArray reply(const QByteArray& status, const QByteArray& body, bool announceLength = true) {
    QByteArray head = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
    if (announceLength) head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return head + "\r\n" + body;
}

class NetworkDownloaderTest : public ::testing::Test {
protected:
    std::optional<std::optional<std::string>> fetch(const std::string& url, DownloadLimits limits = {64, 5}) {
        std::optional<std::optional<std::string>> result;
        bool returned = false;
        downloader.get(url, limits, [&](std::optional<std::string> body) {
            EXPECT_TRUE(returned) << "answered from inside get";
            result = std::move(body);
        });
        returned = true;
        [&] { QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 15000); }();
        return result;
    }

    CannedServer server;
    LocalNetwork network{server.port()};
    NetworkDownloader downloader{&network};
};

TEST_F(NetworkDownloaderTest, AnswersWithTheBodyWhateverTheStatus) {
    server.answer("/cover", reply("200 OK", "image bytes"));
    server.answer("/missing", reply("404 Not Found", "nope"));
    EXPECT_EQ(fetch("https://downloads.test/cover"), std::optional<std::string>("image bytes"));
    EXPECT_EQ(fetch("https://downloads.test/missing"), std::optional<std::string>("nope"));
}

TEST_F(NetworkDownloaderTest, GivesNothingPastTheLimits) {
    const QByteArray big(200, 'x');
    server.answer("/announced", reply("200 OK", big));
    server.answer("/unannounced", reply("200 OK", big, false));
    struct Case {
        const char* url;
        DownloadLimits limits;
    };
    const Case cases[] = {
        {"https://downloads.test/announced", {100, 5}},
        {"https://downloads.test/unannounced", {100, 5}},
        {"https://downloads.test/silent", {100, 0.3}},
    };
    for (const Case& c : cases) {
        const auto result = fetch(c.url, c.limits);
        ASSERT_TRUE(result) << c.url;
        EXPECT_EQ(*result, std::nullopt) << c.url;
    }
    EXPECT_EQ(fetch("https://downloads.test/announced", {200, 5}), std::optional<std::string>(big.toStdString()));
}

TEST_F(NetworkDownloaderTest, RefusesWhatIsNoHttpsAddress) {
    for (const char* url : {"http://downloads.test/cover", "file:///etc/passwd", "https://", "not a url"}) {
        const auto result = fetch(url);
        ASSERT_TRUE(result) << url;
        EXPECT_EQ(*result, std::nullopt) << url;
    }
}

TEST(FakeDownloaderTest, KeepsRequestsUntilAnswered) {
    FakeDownloader downloader;
    std::vector<std::optional<std::string>> answers;
    downloader.get("https://a", {1, 1}, [&](std::optional<std::string> body) { answers.push_back(body); });
    downloader.get("https://a", {1, 1}, [&](std::optional<std::string> body) { answers.push_back(body); });
    EXPECT_EQ(downloader.pending(), 2u);
    EXPECT_TRUE(downloader.answer("https://a", "first"));
    EXPECT_TRUE(downloader.answer("https://a", std::nullopt));
    EXPECT_FALSE(downloader.answer("https://a", "third"));
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"first", std::nullopt}));
    EXPECT_EQ(downloader.pending(), 0u);
}

}  // namespace network_downloader_test
}  // namespace nimbril

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
