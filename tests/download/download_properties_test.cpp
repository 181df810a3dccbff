/*
 * Checks the transfer's path properties without any network traffic. setSaveFilePath keeps only
 * the folder, up to and including the last '/'. SaveFileName returns the full path given while a
 * URL is set and is empty without one. A path with no '/' leaves an empty folder, so BeginDownload
 * refuses without raising DLError.
 */
#include "download/download_transfer.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QSignalSpy>

TEST(DownloadProperties, SaveFilePathKeepsTheFolderWithItsSeparator)
{
    QNetworkAccessManager network;
    DownloadTransfer t{network};
    t.setSaveFilePath("/g/a.swf");
    EXPECT_EQ(t.SaveFilePath(), "/g/");
    EXPECT_EQ(t.SaveFileName(), ""); // no URL yet
    t.setFileURL("http://h/other/name.swf");
    EXPECT_EQ(t.SaveFileName(), "/g/a.swf"); // the URL never names the file
    t.setFileURL("");
    EXPECT_EQ(t.SaveFileName(), "");
}

TEST(DownloadProperties, AFolderNamedLikeTheFileStaysWhole)
{
    QNetworkAccessManager network;
    DownloadTransfer t{network};
    t.setFileURL("http://h/a");
    t.setSaveFilePath("/a/b/a");
    EXPECT_EQ(t.SaveFilePath(), "/a/b/");
    EXPECT_EQ(t.SaveFileName(), "/a/b/a");
}

TEST(DownloadProperties, APathWithoutFolderCannotStart)
{
    QNetworkAccessManager network;
    DownloadTransfer t{network};
    QSignalSpy errors(&t, &DownloadTransfer::DLError);
    t.setFileURL("http://127.0.0.1:1/a.swf");
    // A backslash path also counts as having no folder.
    for (const char *path : {"a.swf", "C:\\g\\a.swf", ""}) {
        t.setSaveFilePath(path);
        EXPECT_EQ(t.SaveFilePath(), "") << path;
        EXPECT_FALSE(t.BeginDownload()) << path;
    }
    EXPECT_EQ(errors.count(), 0);
    EXPECT_FALSE(t.Downloading());

    t.setSaveFilePath("/g/a.swf");
    t.setFileURL("");
    EXPECT_FALSE(t.BeginDownload());
}
