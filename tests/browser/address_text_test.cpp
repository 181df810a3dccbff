/*
 * Tests the browser helpers. It covers which links use the client's private schemes and how local
 * paths with a query map to file URLs and back. It also covers which files the emulator folder may
 * serve and with what MIME type, how a link the engine rewrote becomes text again, which engine
 * flags follow from the OpenGL renderer, and which Chinese font packages are missing. All are pure
 * functions except ruffleFilePath, which gets a temporary folder.
 */
#include "browser/address_text.h"
#include "browser/device_fonts.h"
#include "browser/engine_renderer.h"
#include "browser/ruffle_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AddressText, PrivateLinksAreTheSchemesTheEngineDoesNotLoad)
{
    // Scheme matching ignores case and leading blanks, and mailto counts as private too.
    for (const char *link : {"open://3", "veloflash://12$$$http://h/g.swf$$$%u6D4B", "delk://4/",
                             "vepbadpop:x", "VELOFLASH://1", " open://3", "mailto:a@b"})
        EXPECT_TRUE(isPrivateLink(link)) << link;
    for (const char *address : {"http://h/", "HTTPS://h/x", "about:blank", "file:///x", "/home/a/app/n.htm?1",
                                "javascript:void(0)", "data:text/html,x", "next.html", "", "3://x"})
        EXPECT_FALSE(isPrivateLink(address)) << address;
}

TEST(AddressText, LocalPathsKeepTheirQueryBothWays)
{
    const QString path = "/srv/游戏 盒/app/flash.htm?123";
    // "?123" becomes the URL query, not part of the file name, and urlToAddress puts it back;
    // spaces and Chinese in the path survive the round trip.
    const QUrl url = addressToUrl(path);
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.toLocalFile(), "/srv/游戏 盒/app/flash.htm");
    EXPECT_EQ(url.query(), "123");
    EXPECT_EQ(urlToAddress(url), path);
    EXPECT_EQ(urlToAddress(addressToUrl("/a/n.htm")), "/a/n.htm");

    // Non-file addresses come back unchanged, including a query that is itself a URL.
    const QString web = "http://127.0.0.1:8577/flash.htm?http://h/g.swf";
    EXPECT_EQ(urlToAddress(addressToUrl(web)), web);
    EXPECT_EQ(urlToAddress(addressToUrl("about:blank")), "about:blank");
}

TEST(RuffleFiles, OnlyPlainFilesOfTheFolderAreServed)
{
    QTemporaryDir root;
    const QString folder = root.filePath("ruffle");
    QDir().mkpath(folder + "/sub");
    for (const QString &name : {folder + "/ruffle.js", folder + "/sub/x.js", root.filePath("secret.txt")}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // link.js exists inside the folder but points outside it.
    QFile::link(root.filePath("secret.txt"), folder + "/link.js");

    // The served path is the canonical one, so it carries no ".." and no symlink.
    EXPECT_EQ(ruffleFilePath(folder, "/ruffle.js"), QFileInfo(folder + "/ruffle.js").canonicalFilePath());
    // Refused: escaping with "..", files in subfolders, symlinks, missing files, the folder itself
    // and empty input.
    for (const char *path : {"/../secret.txt", "/sub/x.js", "/link.js", "/missing.js", "/", "/.", "/..", ""})
        EXPECT_EQ(ruffleFilePath(folder, path), "") << path;
    // A folder that does not exist serves nothing.
    EXPECT_EQ(ruffleFilePath(root.filePath("nowhere"), "/ruffle.js"), "");
}

TEST(RuffleFiles, TheEmulatorCodeIsServedAsWasm)
{
    // The type follows the extension; a name without a known one gets application/octet-stream.
    EXPECT_EQ(ruffleFileType("826bb0938097485a2c9d.wasm"), "application/wasm");
    EXPECT_EQ(ruffleFileType("ruffle.js"), "text/javascript");
    EXPECT_EQ(ruffleFileType("LICENSE_MIT"), "application/octet-stream");
}

TEST(AddressText, WhatIsLeftOfARewrittenLinkIsStillItsText)
{
    EXPECT_EQ(engineLinkText(QUrl("open://3")), "open://0.0.0.3");
    EXPECT_EQ(engineLinkText(QUrl("veloflash://12$$$http://h/g.swf$$$%u6D4B")),
              "veloflash://12$$$http://h/g.swf$$$%u6D4B");
    // Sometimes the error quotes only a part; the scheme is put back in front of it.
    EXPECT_EQ(engineLinkText(QUrl("velojf://7$$$k$$$%u6D4B")), "velojf://7$$$k$$$%25u6D4B");
    // Matching ignores case; an empty scheme is not private.
    EXPECT_TRUE(isPrivateScheme("VeloFlash"));
    EXPECT_FALSE(isPrivateScheme("HTTP"));
    EXPECT_FALSE(isPrivateScheme(""));
}

// How the engine draws on each kind of display: WebGL on a software rasteriser only where that
// is all there is, composed on the CPU; hardware drivers and the user's own choices untouched.
TEST(EngineRendererChoice, SoftwareGlGetsWebGlHardwareKeepsTheEnginesChoice)
{
    // The flags appended when WebGL is to run on a software rasteriser.
    const QByteArray onCpu = "--enable-webgl-software-rendering --disable-gpu-compositing";
    const struct {
        const char *flags;
        bool quickNamed;
        const char *renderer; // nullptr: must not be asked
        QByteArray chosen;
        bool software;
    } rows[] = {
        {"--process-per-site", false, "llvmpipe (LLVM 15.0.6, 256 bits)", "--process-per-site " + onCpu, true},
        {"", false, "Software Rasterizer", onCpu, true},
        {"", false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "", false},
        {"", false, "", "", true}, // no OpenGL at all
        {"--disable-gpu", false, nullptr, "--disable-gpu", true},
        {"", true, nullptr, "", false},
    };
    // Existing flags are kept and onCpu is appended after a space when the renderer name shows a
    // software rasteriser or is empty. --disable-gpu keeps its flags unchanged yet counts as
    // software composition, while a named Qt Quick backend counts as hardware; neither asks the
    // renderer.
    for (const auto &row : rows) {
        // The renderer is asked through a callback; for rows with nullptr, EXPECT_NE fails if it
        // is called at all.
        const EngineRenderer chosen = chooseEngineRenderer(row.flags, row.quickNamed, [&] {
            EXPECT_NE(row.renderer, nullptr) << row.flags;
            return QString::fromLatin1(row.renderer);
        });
        EXPECT_EQ(chosen.flags, row.chosen) << row.flags << " " << row.renderer;
        EXPECT_EQ(chosen.softwareComposition, row.software) << row.flags << " " << row.renderer;
    }
}

// Which font packages the log asks for, by the families the system has.
struct InstalledFonts {
    // The font families the system reports.
    QStringList families;
    // The packages expected back, in this order.
    QStringList missing;
};

TEST(DeviceFonts, EachStyleWithoutAChineseFaceNamesItsPackageOnce)
{
    const QStringList all = {"fonts-wqy-microhei", "fonts-arphic-gbsn00lp", "fonts-arphic-gkai00mp"};
    // Family names match without regard to case, and Noto CJK and AR PL UKai faces also fill
    // styles. The Mono face alone does not cover sans, so all three packages are missing there.
    const InstalledFonts cases[] = {
        {{"DejaVu Sans", "WenQuanYi Micro Hei", "AR PL SungtiL GB", "AR PL KaitiM GB"}, {}},
        {{"DejaVu Sans", "Liberation Serif"}, all},
        {{"wenquanyi micro hei", "ar pl sungtil gb"}, {"fonts-arphic-gkai00mp"}},
        {{"Noto Sans CJK SC", "Noto Serif CJK SC", "AR PL UKai CN"}, {}},
        {{"WenQuanYi Micro Hei Mono"}, all},   // the monospace face alone leaves sans without one
    };
    for (const InstalledFonts &row : cases)
        EXPECT_EQ(missingFontPackages(row.families), row.missing) << row.families.join(", ").toStdString();
}
