// The system mute against a private sound server, an absent one and one that never answers.
#include "shell/mute.h"
#include "sound_server.h"

#include <QEventLoop>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>


namespace {

// Points libpulse at one server address for the life of the object.
class PulseServerAddress {
public:
    explicit PulseServerAddress(const QString &socketPath)
        : previous_(qgetenv("PULSE_SERVER")), hadPrevious_(qEnvironmentVariableIsSet("PULSE_SERVER"))
    {
        qputenv("PULSE_SERVER", ("unix:" + socketPath).toUtf8());
    }
    ~PulseServerAddress()
    {
        if (hadPrevious_)
            qputenv("PULSE_SERVER", previous_);
        else
            qunsetenv("PULSE_SERVER");
    }

private:
    QByteArray previous_;
    bool hadPrevious_;
};

// Toggles and waits for the mute the server reports. The caller's thread runs on: the answer
// is never there when the call returns.
std::optional<bool> toggle()
{
    QObject context;
    QEventLoop loop;
    bool answered = false;
    std::optional<bool> reported;
    toggleSystemMute(&context, [&](std::optional<bool> muted) {
        answered = true;
        reported = muted;
        loop.quit();
    });
    EXPECT_FALSE(answered) << "the toggle blocked its caller";
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(answered);
    return reported;
}

TEST(SystemMute, NoSoundServerChangesNothing)
{
    QTemporaryDir dir;
    const PulseServerAddress address(dir.path() + "/native");
    EXPECT_EQ(toggle(), std::nullopt);
}

TEST(SystemMute, ServerThatNeverAnswersDoesNotHangTheClient)
{
    QTemporaryDir dir;
    QLocalServer silent; // the kernel accepts the connection; nobody ever replies
    ASSERT_TRUE(silent.listen(dir.path() + "/native"));
    const PulseServerAddress address(dir.path() + "/native");
    EXPECT_EQ(toggle(), std::nullopt);
}

class PrivateSoundServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString refused = server_.start();
        if (!refused.isEmpty())
            GTEST_SKIP() << refused.toStdString();
    }
    QString sinkMute() const { return server_.sinkMute(); }

    SoundServer server_;
};

TEST_F(PrivateSoundServer, EachToggleFlipsTheDefaultOutputsMute)
{
    ASSERT_EQ(sinkMute(), "Mute: no");
    EXPECT_EQ(toggle(), true);
    EXPECT_EQ(sinkMute(), "Mute: yes");
    EXPECT_EQ(toggle(), false);
    EXPECT_EQ(sinkMute(), "Mute: no");
}

} // namespace
