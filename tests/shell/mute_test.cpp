// The system mute against a private sound server, an absent one and one that never answers.
#include "shell/mute.h"
#include "sound_server.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QTemporaryDir>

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

bool timedToggle(qint64 *elapsedMs)
{
    QElapsedTimer clock;
    clock.start();
    const bool toggled = toggleSystemMute();
    *elapsedMs = clock.elapsed();
    return toggled;
}

TEST(SystemMute, NoSoundServerChangesNothingAndReturnsAtOnce)
{
    QTemporaryDir dir;
    const PulseServerAddress address(dir.path() + "/native");
    qint64 elapsed = 0;
    EXPECT_FALSE(timedToggle(&elapsed));
    EXPECT_LT(elapsed, 500);
}

TEST(SystemMute, ServerThatNeverAnswersDoesNotHangTheClient)
{
    QTemporaryDir dir;
    QLocalServer silent; // the kernel accepts the connection; nobody ever replies
    ASSERT_TRUE(silent.listen(dir.path() + "/native"));
    const PulseServerAddress address(dir.path() + "/native");
    qint64 elapsed = 0;
    EXPECT_FALSE(timedToggle(&elapsed));
    EXPECT_LT(elapsed, 2000);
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
    qint64 elapsed = 0;
    EXPECT_TRUE(timedToggle(&elapsed));
    EXPECT_LT(elapsed, 1000);
    EXPECT_EQ(sinkMute(), "Mute: yes");
    EXPECT_TRUE(timedToggle(&elapsed));
    EXPECT_EQ(sinkMute(), "Mute: no");
}

} // namespace
