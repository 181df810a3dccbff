#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private PulseAudio server with one null output as its default sink, for the life of the
// object; libpulse clients of this process (the mute, the web engine's audio) reach it through
// PULSE_SERVER while it runs. What plays can be recorded at the sink's monitor.
class SoundServer {
public:
    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    // Empty when the server runs, else why not (missing programs, a refused start): a reason
    // for the caller to skip.
    QString start();
    QString socket() const { return dir_.path() + "/native"; }

    // The default sink's mute as the server reports it to another client: "Mute: yes"/"no".
    QString sinkMute() const;
    // Records what the sink plays from now until stopRecording(), which returns the loudest
    // sample as a share of full scale (0 for silence); loudestSoFar() tells it while recording.
    void startRecording();
    double loudestSoFar();
    double stopRecording();

private:
    QProcessEnvironment clientEnvironment() const;

    QTemporaryDir dir_;
    QProcess server_;
    QProcess recorder_;
    QByteArray previousAddress_;
    bool hadAddress_ = false;
    bool running_ = false;
    int loudest_ = 0;
};
