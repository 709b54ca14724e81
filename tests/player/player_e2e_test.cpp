// The real player as a separate process: a quest appended to it plays until the
// player is told to quit; the bare player says no quest is attached; started
// from another folder, it finds the pictures that lie beside it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "kelto/line_cipher.h"
#include "kelto/payload.h"
#include "kelto/read_file.h"
#include "kelto/save_file.h"

#include <cstring>

namespace {

// Types into a program running on Qt's VNC platform: the smallest client of
// the remote framebuffer protocol that gets as far as sending keys.
class VncKeyboard {
public:
    ~VncKeyboard() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Connects to localhost:port, trying for a while as the program starts.
    bool connectTo(int port) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return handshake();
            ::close(fd_);
            fd_ = -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    bool type(std::uint32_t keysym) { return key(keysym, true) && key(keysym, false); }

private:
    bool readExactly(void* data, std::size_t size) {
        auto* at = static_cast<char*>(data);
        while (size > 0) {
            const ssize_t n = ::read(fd_, at, size);
            if (n <= 0) return false;
            at += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    bool send(const void* data, std::size_t size) { return ::write(fd_, data, size) == static_cast<ssize_t>(size); }
    bool readU32(std::uint32_t& value) {
        if (!readExactly(&value, 4)) return false;
        value = ntohl(value);
        return true;
    }
    bool handshake() {
        char version[13] = {};
        if (!readExactly(version, 12) || std::string(version, 4) != "RFB ") return false;
        if (!send(version, 12)) return false;  // the server's own version back
        const int minor = std::atoi(version + 8);
        if (minor < 7) {
            std::uint32_t security = 0;
            if (!readU32(security) || security != 1) return false;
        } else {
            unsigned char count = 0;
            if (!readExactly(&count, 1) || count == 0) return false;
            std::string types(count, '\0');
            const unsigned char none = 1;
            std::uint32_t result = 0;
            if (!readExactly(types.data(), count) || !send(&none, 1)) return false;
            if (minor >= 8 && (!readU32(result) || result != 0)) return false;
        }
        const unsigned char shared = 1;
        char serverInit[20];
        std::uint32_t nameLength = 0;
        if (!send(&shared, 1) || !readExactly(serverInit, sizeof serverInit) || !readU32(nameLength)) return false;
        std::string name(nameLength, '\0');
        return readExactly(name.data(), nameLength);
    }
    bool key(std::uint32_t keysym, bool down) {
        unsigned char event[8] = {4, static_cast<unsigned char>(down), 0, 0};
        const std::uint32_t big = htonl(keysym);
        std::memcpy(event + 4, &big, 4);
        return send(event, sizeof event);
    }

    int fd_ = -1;
};

class PlayerProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "player_e2e_tests";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
        ASSERT_TRUE(dir.isValid());
    }

    // A copy of the player, with payload appended when it is not empty.
    QString makeQuestFile(const QString& name, const std::string& payload) {
        std::string bytes, error;
        EXPECT_TRUE(kelto::readWholeFile(KELTO_PLAYER_PATH, bytes, &error)) << error;
        bytes += payload;
        const QString path = dir.filePath(name);
        EXPECT_TRUE(kelto::writeFileAtomically(path.toStdString(), bytes, &error, true)) << error;
        return path;
    }

    static void startOffscreen(QProcess& process, const QString& program) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        process.setProcessEnvironment(env);
        process.start(program, {});
    }

    QTemporaryDir dir;
};

TEST_F(PlayerProcessTest, QuestAppendedToPlayerStaysUpUntilKilled) {
    kelto::QuestModel quest = kelto::QuestModel::newQuest();
    quest.ParamName1 = "Gold";
    quest.Locations[1].Description = "Hall <param1>";
    quest.Locations[1].ActionCaption1 = "Leave";
    quest.Locations[1].ActionCode1 = "Close;";
    const QString path = makeQuestFile(QStringLiteral("Castle"), kelto::BuildPayload(quest));

    QProcess process;
    startOffscreen(process, path);
    ASSERT_TRUE(process.waitForStarted());
    // A player that found its quest runs its event loop and does not end on its own.
    EXPECT_FALSE(process.waitForFinished(3000)) << process.readAllStandardError().constData();
    EXPECT_EQ(process.state(), QProcess::Running);
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);  // ended by the signal, not by itself
}

TEST_F(PlayerProcessTest, BarePlayerExitsWithNoQuestMessage) {
    const QString path = makeQuestFile(QStringLiteral("Empty"), std::string());
    QProcess process;
    startOffscreen(process, path);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("не прикреплён квест")));
}

// Damaged copies a reader may download: each ends with a message of a few
// words (no wall of bytes) and exit code 1, without building a huge quest.
TEST_F(PlayerProcessTest, DamagedPayloadExitsWithAShortMessage) {
    std::string shiftedCount = kelto::BuildPayload(kelto::QuestModel::newQuest());
    shiftedCount[0] = static_cast<char>(shiftedCount[0] + 20);
    std::string hugeCount = "4000000\xae|||||||||||\xae" + std::string(4 << 20, 'x') + "\xa9";
    kelto::LineCipher(hugeCount, kelto::kPayloadKey, false);
    const struct {
        const char* name;
        std::string payload;
        const char* says;
    } cases[] = {
        {"Shifted", shiftedCount, "не целое число"},
        {"HugeCount", hugeCount, "не больше 100000 локаций"},
        {"Zeros", std::string(64 << 10, '\0'), "не целое число"},
    };
    for (const auto& c : cases) {
        const QString path = makeQuestFile(QString::fromLatin1(c.name), c.payload);
        QProcess process;
        startOffscreen(process, path);
        ASSERT_TRUE(process.waitForFinished(30000)) << c.name;
        EXPECT_EQ(process.exitCode(), 1) << c.name;
        const QString text = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(text.contains(QStringLiteral("повреждён"))) << c.name << ": " << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << c.name << ": " << text.toStdString();
        EXPECT_LT(text.size(), 200) << c.name;
    }
}

// A 1x1 red bitmap.
std::string dotBitmap() {
    std::string bmp("BM", 2);
    const auto u32 = [&bmp](std::uint32_t v) {
        for (int k = 0; k < 4; ++k) bmp += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    const auto u16 = [&bmp](std::uint16_t v) {
        bmp += static_cast<char>(v & 0xFF);
        bmp += static_cast<char>(v >> 8);
    };
    u32(58), u32(0), u32(54);                   // file size, reserved, where the pixels start
    u32(40), u32(1), u32(1), u16(1), u16(24);  // header size, width, height, planes, bits
    u32(0), u32(4), u32(2835), u32(2835), u32(0), u32(0);
    bmp += std::string("\x00\x00\xFF\x00", 4);  // blue, green, red, and the row's padding
    return bmp;
}

// Starts the quest at path in folder on a VNC screen and presses 1 until the
// player exits by itself (closed) or the tries run out.
void pressOneUntilExit(QProcess& process, const QString& path, const QString& folder, int waitMs, bool& closed) {
    const int port = 20000 + (::getpid() % 20000);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("vnc:size=800x600:port=%1").arg(port));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(path, {});
    ASSERT_TRUE(process.waitForStarted());
    VncKeyboard keyboard;
    ASSERT_TRUE(keyboard.connectTo(port)) << process.readAllStandardError().constData();
    // The window takes keys once it is up; a key before that is lost, so
    // keep pressing until the script has run.
    closed = false;
    for (int attempt = 0; attempt < 20 && !closed; ++attempt) {
        ASSERT_TRUE(keyboard.type('1'));
        closed = process.waitForFinished(waitMs);
    }
}

// The reader starts the quest from another folder and presses 1; the script
// shows the picture that lies beside the quest, then closes the player. A
// picture it could not find would end the script before Close.
TEST_F(PlayerProcessTest, QuestStartedFromAnotherFolderShowsThePictureBesideIt) {
    kelto::QuestModel quest = kelto::QuestModel::newQuest();
    quest.Locations[1].Description = "Lighthouse";
    quest.Locations[1].ActionCaption1 = "Look";
    quest.Locations[1].ActionCode1 = "ShowImage('dot.bmp'); Close;";
    const QString questFolder = dir.filePath(QStringLiteral("quest"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(questFolder) && QDir().mkpath(elsewhere));
    const QString path = makeQuestFile(QStringLiteral("quest/Lighthouse"), kelto::BuildPayload(quest));

    for (const bool pictureBeside : {false, true}) {
        std::string error;
        if (pictureBeside) {
            ASSERT_TRUE(kelto::writeFileAtomically(QDir(questFolder).filePath(QStringLiteral("dot.bmp")).toStdString(),
                                                   dotBitmap(), &error))
                << error;
        }
        QProcess process;
        bool closed = false;
        ASSERT_NO_FATAL_FAILURE(pressOneUntilExit(process, path, elsewhere, pictureBeside ? 1000 : 250, closed));
        EXPECT_EQ(closed, pictureBeside) << process.readAllStandardError().constData();
        if (closed) {
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), 0);
        } else {
            process.kill();
            process.waitForFinished();
        }
    }
}

// The padded player runs the whole language: literals and members of arrays,
// the wider library, if-expressions and constant expressions. The action
// closes the player only when every one gave what it should.
TEST_F(PlayerProcessTest, PaddedPlayerRunsTheWholeLanguage) {
    kelto::QuestModel quest = kelto::QuestModel::newQuest();
    quest.Locations[1].Description = "Library";
    quest.Locations[1].ActionCaption1 = "Read";
    quest.Locations[1].ActionCode1 =
        "const cCount = Length('abc') + 1;\n"
        "type TLevel = (Low1 = 1, Mid, High1 = 10);\n"
        "var a := [1] + [2, 3];\n"
        "a += 4;\n"
        "var s := 'key=' + StrBetween('[door]', '[', ']');\n"
        "function IsOdd(x: Integer): Boolean;\n"
        "begin\n"
        "  Result := Odd(x);\n"
        "end;\n"
        "var n := a.Filter(IsOdd).Length;\n"
        "if (a.Length = cCount) and (n = 2) and (s.After('=') = 'door') and (Ord(TLevel.Mid) = 2) and\n"
        "   ((if a.Peek > 3 then 'many' else 'few') = 'many') and (FormatFloat('0.00', 2.5) = '2,50') then\n"
        "  Close;\n";
    const QString path = makeQuestFile(QStringLiteral("Library"), kelto::BuildPayload(quest));
    QProcess process;
    bool closed = false;
    ASSERT_NO_FATAL_FAILURE(pressOneUntilExit(process, path, dir.path(), 1000, closed));
    EXPECT_TRUE(closed) << process.readAllStandardError().constData();
    if (!closed) {
        process.kill();
        process.waitForFinished();
    }
}

}  // namespace
