/*
 * Runs a private PulseAudio daemon whose home and runtime directory are the temporary dir_, with a
 * null sink and an anonymous unix socket. start() checks for the three programs, launches the
 * daemon, waits for its socket and then points this process's PULSE_SERVER at it. Child clients
 * (pactl for sinkMute, parec for recording) get that address through clientEnvironment().
 * Recording reads raw mono 16-bit samples from the default monitor and keeps the peak in loudest_.
 * start() must have succeeded before the other calls mean anything, and startRecording() comes
 * before loudestSoFar() and stopRecording().
 */
#include "sound_server.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <cstdint>
#include <cstring>

SoundServer::SoundServer()
    : previousAddress_(qgetenv("PULSE_SERVER")), hadAddress_(qEnvironmentVariableIsSet("PULSE_SERVER"))
{
}

SoundServer::~SoundServer()
{
    // The recorder goes first because parec is a client of the server. Each process gets
    // terminate, up to five seconds to finish, then kill.
    for (QProcess *process : {&recorder_, &server_}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(5000);
    }
    // PULSE_SERVER is changed only once start() succeeds, so otherwise there is nothing to
    // restore. hadAddress_ tells a variable that was set but empty from one that was unset.
    if (!running_)
        return;
    if (hadAddress_)
        qputenv("PULSE_SERVER", previousAddress_);
    else
        qunsetenv("PULSE_SERVER");
}

QString SoundServer::start()
{
    for (const char *program : {"pulseaudio", "pactl", "parec"})
        if (QStandardPaths::findExecutable(program).isEmpty())
            return QString("%1 is not installed (packages pulseaudio, pulseaudio-utils)").arg(program);
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir_.path());
    env.insert("XDG_RUNTIME_DIR", dir_.path());
    env.insert("XDG_CONFIG_HOME", dir_.path() + "/config");
    env.remove("DISPLAY"); // no X11 publishing of this server to a desktop
    server_.setProcessEnvironment(env);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // A null output as the only (default) sink; running as root needs no system mode when the
    // modules are given explicitly.
    server_.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--system=false",
                                 "--use-pid-file=false", "-L", "module-null-sink", "-L",
                                 "module-native-protocol-unix auth-anonymous=1 socket=" + socket(),
                                 "--log-target=stderr"});
    if (!server_.waitForStarted(5000))
        return "pulseaudio did not start";
    // This returns when the socket appears or the daemon exits. The second exists check tells the
    // two apart, and the merged output of a dead daemon becomes the reason.
    if (!QTest::qWaitFor([this] { return QFile::exists(socket()) || server_.state() == QProcess::NotRunning; }, 10000)
        || !QFile::exists(socket()))
        return "pulseaudio did not start here: " + QString::fromUtf8(server_.readAll());
    qputenv("PULSE_SERVER", ("unix:" + socket()).toUtf8());
    running_ = true;
    return {};
}

QProcessEnvironment SoundServer::clientEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PULSE_SERVER", "unix:" + socket());
    return env;
}

QString SoundServer::sinkMute() const
{
    QProcess pactl;
    pactl.setProcessEnvironment(clientEnvironment());
    pactl.start("pactl", {"get-sink-mute", "@DEFAULT_SINK@"});
    pactl.waitForFinished(5000);
    return QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
}

void SoundServer::startRecording()
{
    // The peak starts again at each recording.
    loudest_ = 0;
    recorder_.setProcessEnvironment(clientEnvironment());
    recorder_.start("parec", {"--device=@DEFAULT_MONITOR@", "--raw", "--format=s16le", "--rate=22050",
                              "--channels=1", "--latency-msec=50"});
    recorder_.waitForStarted(5000);
}

double SoundServer::loudestSoFar()
{
    // Whole samples only: an odd byte waits for its other half.
    const QByteArray samples = recorder_.read(recorder_.bytesAvailable() & ~qint64(1));
    // Each sample is two little-endian bytes. For example, 5 available bytes are read as 4, and
    // the fifth waits for the next call.
    for (qsizetype i = 0; i + 1 < samples.size(); i += 2) {
        int16_t sample;
        std::memcpy(&sample, samples.constData() + i, 2);
        loudest_ = qMax(loudest_, qAbs(int(sample)));
    }
    // A sample of 16384 gives 0.5, and -32768 gives exactly 1.0, which is why the peak is kept as
    // an int.
    return loudest_ / 32768.0;
}

double SoundServer::stopRecording()
{
    // Output that parec wrote before exiting stays readable, so the final pass still counts it.
    recorder_.terminate();
    recorder_.waitForFinished(5000);
    return loudestSoFar();
}
