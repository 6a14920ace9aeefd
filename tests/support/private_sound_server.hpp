#pragma once
// Debian's pulseaudio as a private, user-less server for the sound tests: a null sink, the
// native socket in a runtime folder of its own, and any further modules a test asks for. Started
// before Qt Multimedia first looks for a device (once per process); Qt and pulseaudio's tools
// find it through XDG_RUNTIME_DIR, which it sets.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <string>
#include <utility>

namespace distorsia::testing {

// pulseaudio as its own user-less server: a null sink and the native socket in `runtime`.
class PrivateSoundServer {
public:
    // `modules` are loaded after the null sink and the socket: "module-sine-source …" gives a
    // microphone that hears a known sine.
    explicit PrivateSoundServer(QStringList modules = {}) : modules_(std::move(modules))
    {
        if (!folder_.isValid()) {
            failure_ = "no temporary folder";
            return;
        }
        runtime_ = folder_.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime_ + QStringLiteral("/pulse"));
        QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Start();
        // Qt Multimedia and parec find the server by the runtime folder; the cookie that a client
        // of the server creates when it has none goes here too, not into the user's home.
        qputenv("XDG_RUNTIME_DIR", runtime_.toUtf8());
        qputenv("PULSE_COOKIE", folder_.filePath(QStringLiteral("cookie")).toUtf8());
    }
    ~PrivateSoundServer() { Stop(); }

    // Starts the server, in the same runtime folder as before: a restarted server.
    void Start()
    {
        failure_.clear();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
        environment.insert(QStringLiteral("HOME"), folder_.path()); // its cookie and state stay here
        server_.setProcessEnvironment(environment);
        server_.setProcessChannelMode(QProcess::MergedChannels);
        const QString socket = runtime_ + QStringLiteral("/pulse/native");
        QStringList arguments = {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                 QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-L"),
                                 QStringLiteral("module-null-sink sink_name=null"), QStringLiteral("-L"),
                                 QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket};
        for (const QString& module : modules_)
            arguments << QStringLiteral("-L") << module;
        server_.start(QStringLiteral("pulseaudio"), arguments);
        if (!server_.waitForStarted(5000)) {
            failure_ = "pulseaudio could not be started: " + server_.errorString().toStdString();
            return;
        }
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(socket) && server_.state() == QProcess::Running && waited.elapsed() < 10000)
            QThread::msleep(50);
        if (!QFile::exists(socket))
            failure_ = "pulseaudio did not open its socket: " + server_.readAll().toStdString();
    }
    // Ends the server as a session's restart does; its socket goes with it.
    void Stop()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
        server_.waitForFinished(1000);
        QFile::remove(runtime_ + QStringLiteral("/pulse/native"));
    }
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Empty when the server runs.
    const std::string& Failure() const { return failure_; }
    const QString& Runtime() const { return runtime_; }

private:
    QStringList modules_;
    QTemporaryDir folder_;
    QString runtime_;
    QProcess server_;
    std::string failure_;
};


} // namespace distorsia::testing
