// The Debian package CPack makes of this build: its files, the dependencies dpkg-shlibdeps
// computed plus ours, its metainfo; then, as root where it is not installed yet, dpkg installs
// it and purges it again without leaving a file behind.
#include "installed_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace {

// Builds the package once for the suite with cpack into a temporary directory; every test then
// works on that one .deb.
class DebPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        // Uses the build's CPackConfig.cmake with the DEB generator and allows it 600000 ms, ten
        // minutes.
        const RunResult made = runProgram(
            "cpack", {"-G", "DEB", "--config", GAMEBOX_BINARY_DIR "/CPackConfig.cmake", "-B", dir_->path()}, 600000);
        const QStringList debs = QDir(dir_->path()).entryList({"*.deb"}, QDir::Files);
        // Exactly one .deb is required; none or several leaves deb_ empty and reports cpack's
        // output once for the suite.
        if (made.exitCode != 0 || debs.size() != 1)
            ADD_FAILURE() << made.output.toStdString();
        else
            deb_ = dir_->filePath(debs.first());
    }
    static void TearDownTestSuite() { dir_.reset(); }
    // Stops each test when the build failed, so no dpkg tool is run with an empty package path.
    void SetUp() override { ASSERT_FALSE(deb_.isEmpty()); }

    static bool installedStatus()
    {
        // dpkg-query prints the Status field; only a fully installed package contains "ok
        // installed", so an absent or half-installed one answers false.
        return runProgram("dpkg-query", {"-W", "-f=${Status}", "tamsa-gamebox"}).output.contains("ok installed");
    }

    // dpkg-deb -f prints one control field of the built package; trimmed of its trailing newline.
    static QString field(const char *name) { return runProgram("dpkg-deb", {"-f", deb_, name}).output.trimmed(); }

    // dpkg, waiting while another package tool holds its lock.
    static RunResult dpkg(const QStringList &args)
    {
        RunResult result;
        // Up to 60 tries 2 seconds apart, about two minutes; only a failure whose output mentions
        // "lock" is retried, any other result returns at once.
        for (int attempt = 0; attempt < 60; ++attempt) {
            result = runProgram("dpkg", args);
            if (result.exitCode == 0 || !result.output.contains("lock"))
                break;
            QThread::sleep(2);
        }
        return result;
    }

    // Shared by the whole suite; the directory holds the .deb and the unpacked tree and is deleted
    // with both in TearDownTestSuite.
    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline QString deb_;
};

} // namespace

TEST_F(DebPackage, HoldsTheInstallationUnderUsrWithItsDependencies)
{
    EXPECT_EQ(field("Package"), "tamsa-gamebox");
    EXPECT_EQ(field("Section"), "games");
    const QString depends = field("Depends");
    // Computed from the client's libraries, with versions, and the ones no library names.
    for (const char *package : {"libc6 (", "libqt6webenginecore6 (", "libqt6widgets6 (", "libpulse0 (",
                                "libqt6webenginecore6-bin", "qt6-qpa-plugins", "fonts-wqy-microhei",
                                "fonts-arphic-gbsn00lp", "fonts-arphic-gkai00mp"})
        EXPECT_TRUE(depends.contains(package)) << package << " in " << depends.toStdString();

    QStringList paths;
    // dpkg-deb -c lists entries in tar's long form, so the text after the last space is the path,
    // such as "./usr/bin/tamsa-gamebox".
    for (const QString &line : runProgram("dpkg-deb", {"-c", deb_}).output.split('\n', Qt::SkipEmptyParts))
        paths << line.section(' ', -1);
    for (const char *file :
         {"./usr/bin/tamsa-gamebox", "./usr/lib/tamsa-gamebox/play", "./usr/lib/tamsa-gamebox/installed",
          "./usr/lib/tamsa-gamebox/app/flash.htm", "./usr/lib/tamsa-gamebox/app/ruffle/ruffle.js",
          "./usr/share/applications/tamsa-gamebox.desktop", "./usr/share/icons/hicolor/48x48/apps/tamsa-gamebox.png",
          "./usr/share/metainfo/net.tamsa.gamebox.metainfo.xml"})
        EXPECT_TRUE(paths.contains(file)) << file;
    EXPECT_EQ(paths.filter(QRegularExpression("^\\./(?!usr/)")), QStringList());

    // Unpacked, the tree passes AppStream's check of metainfo against the menu entry and icon.
    const QString tree = dir_->filePath("tree");
    // Unpacked inside the suite's temporary directory, so it goes away with the package.
    ASSERT_EQ(runProgram("dpkg-deb", {"-x", deb_, tree}).exitCode, 0);
    const RunResult valid = runProgram("appstreamcli", {"validate-tree", "--no-net", tree});
    EXPECT_EQ(valid.exitCode, 0) << valid.output.toStdString();
    const QString entryPath = tree + "/usr/share/applications/tamsa-gamebox.desktop";
    const RunResult entryValid = runProgram("desktop-file-validate", {entryPath});
    EXPECT_EQ(entryValid.exitCode, 0) << entryValid.output.toStdString();
    // desktop-file-validate can exit 0 while printing hints; requiring empty output rejects those
    // as well.
    EXPECT_EQ(entryValid.output.trimmed(), "");
    QFile entry(entryPath);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The menu entry must run the installed path and pass one file through %f.
    EXPECT_TRUE(entry.readAll().contains("\nExec=/usr/bin/tamsa-gamebox %f\n"));
}

TEST_F(DebPackage, DpkgInstallsAndPurgesItLeavingNoFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "dpkg needs root";
    // Skipped when the package is already installed, since the purge below would remove an
    // installation this test did not make.
    if (installedStatus())
        GTEST_SKIP() << "tamsa-gamebox is installed on this machine; not ours to remove";

    const RunResult install = dpkg({"-i", deb_});
    EXPECT_EQ(install.exitCode, 0) << install.output.toStdString();
    QStringList files;
    // dpkg -L lists directories as well; only regular files are kept, so the check after the purge
    // is over files the package put in place.
    for (const QString &path : runProgram("dpkg", {"-L", "tamsa-gamebox"}).output.split('\n', Qt::SkipEmptyParts))
        if (QFileInfo(path).isFile())
            files << path;
    EXPECT_TRUE(files.contains("/usr/lib/tamsa-gamebox/play"));
    EXPECT_TRUE(QFileInfo("/usr/bin/tamsa-gamebox").isExecutable());

    // Purged even after a failed install, so the machine is left as it was.
    const RunResult purge = dpkg({"--purge", "tamsa-gamebox"});
    EXPECT_EQ(purge.exitCode, 0) << purge.output.toStdString();
    for (const QString &file : files)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    // The package's own directory must go too, not just the files listed in it.
    EXPECT_FALSE(QFileInfo::exists("/usr/lib/tamsa-gamebox"));
    EXPECT_FALSE(installedStatus());
}
