// The one wording of a failed write that every screen shows: what went wrong
// in the driver's words, the device's own name of the file, and whether the
// step is done.
#include "app/AppFixture.h"

#include "app/frame/StepWriteWatch.h"
#include "foundation/Log.h"
#include "platform/DeviceFile.h"
#include "platform/FaultInjection.h"

#include <cerrno>
#include <string>

namespace {

// Closing line for a step that did not go through. WriteFailureText ends with it when its third
// argument is false, and also when that argument is left out, as the last test shows. The texts
// are compared whole, so a changed wording has to be changed here too.
constexpr char kNotDone[] =
    "This step was not saved and is not done. Please free space or check the storage card, then try again.";
constexpr char kRecorded[] =
    "This step is recorded, but not all of its data could be saved. Please free space or check the storage card.";

FileResult Failure(int code, const std::string& file, bool unreadable = false)
{
    // The message carries a host path on purpose: the driver must not see it, and the first test
    // searches each text for "/tmp/host". The code is an errno value, or 0 when the system gave
    // none.
    FileResult failure = FileResult::Failure("cannot write /tmp/host/device/KELXmlV2/Work/x.xml: whatever", code);
    failure.file = file;
    failure.unreadable = unreadable;
    return failure;
}

}  // namespace

class WriteFailureTextTest : public AppFixture {};

TEST_F(WriteFailureTextTest, ReasonAndStepGiveTheText)
{
    const std::string file = "\\KELXmlV2\\Work\\Transaction_7_1234.xml";
    // The two EIO rows differ just in the unreadable flag, so it is the flag and not the code that
    // selects the "cannot be read" wording. EIO without the flag and code 0 both fall through to
    // the general sentence.
    const struct {
        FileResult failure;
        const char* reason;
    } reasons[] = {
        {Failure(ENOSPC, file), "The storage is full."},
        {Failure(EDQUOT, file), "The storage is full."},
        {Failure(EROFS, file), "The data folder cannot be written."},
        {Failure(EACCES, file), "The data folder cannot be written."},
        {Failure(EPERM, file), "The data folder cannot be written."},
        {Failure(EIO, file, true), "A file of this step cannot be read. It is kept as it is."},
        {Failure(EIO, file), "The data could not be written."},
        {Failure(0, file), "The data could not be written."},
    };
    for (const auto& [failure, reason] : reasons) {
        // Each reason is paired with both endings, because the reason must not influence whether
        // the step counts as recorded.
        for (const bool took : {false, true}) {
            SCOPED_TRACE(std::string(reason) + (took ? " recorded" : " not done"));
            const std::string text = WriteFailureText(language, failure, took);
            EXPECT_EQ(text, std::string(reason) + "\nFile: " + file + "\n" + (took ? kRecorded : kNotDone));
            EXPECT_EQ(text.find("/tmp/host"), std::string::npos);
        }
    }
    // Without a known file the line is left out.
    EXPECT_EQ(WriteFailureText(language, Failure(ENOSPC, ""), false), std::string("The storage is full.\n") + kNotDone);
}

TEST_F(WriteFailureTextTest, TheDriversLanguageGivesTheWords)
{
    // The label is loaded as "Datei:" with no space after it, while the expected text has one
    // before the path. That space is added when the text is put together, so a translation need
    // not end in one.
    LoadLanguage("msgWriteDiskFull=Der Speicher ist voll.\nmsgWriteFileName=Datei:\n"
                 "msgStepNotSaved=Nicht gespeichert.\n");
    EXPECT_EQ(WriteFailureText(language, Failure(ENOSPC, "\\KELXmlV2\\a.xml"), false),
              "Der Speicher ist voll.\nDatei: \\KELXmlV2\\a.xml\nNicht gespeichert.");
}

// The file layer names the file by its device path, and a log write that
// fails after the data write never takes its place.
TEST_F(WriteFailureTextTest, TheReasonComesFromTheDataWriteNotTheLogAfterIt)
{
    // The folders are made while the disk still has room, so that the writes below fail for lack
    // of space and not for lack of a folder.
    std::filesystem::create_directories(Host("KELXmlV2/Log"));
    std::filesystem::create_directories(Host("KELXmlV2/Work"));
    // The watch is created before the writes, since it is asked afterwards about failures that
    // happened during its lifetime.
    const StepWriteWatch watch;
    FaultInjection::FillDisk();
    EXPECT_FALSE(DeviceFile::Write("\\KELXmlV2\\Work\\Calls_1234.xml", "<Calls/>"));
    // This second failure, and the log line after it, must not replace the first one: Failure()
    // below still names Calls_1234.xml.
    EXPECT_FALSE(DeviceFile::Append("\\KELXmlV2\\Log\\trekmate.log", "a line"));
    WriteLog("", "Write Error: the calls could not be written", true);
    ASSERT_TRUE(watch.Failed());
    const FileResult failure = watch.Failure();
    EXPECT_EQ(failure.file, "\\KELXmlV2\\Work\\Calls_1234.xml");
    EXPECT_EQ(failure.WhatWentWrong(), FileResult::Reason::StorageFull);
    const std::string text = WriteFailureText(language, failure);
    EXPECT_EQ(text.find(root_.string()), std::string::npos) << text;
    EXPECT_EQ(text.find("trekmate.log"), std::string::npos) << text;
}

TEST_F(WriteFailureTextTest, AFileKeptUnreadableIsNamedAsTheFileThatCannotBeRead)
{
    const StepWriteWatch watch;
    // No write is tried here. The refusal alone gives the watch a failure, with the file's device
    // path and the unreadable reason.
    DeviceFile::RefuseWrite("\\KELXmlV2\\Work\\SoilTicket_5_1234.xml", "it could not be read");
    const std::string text = WriteFailureText(language, watch.Failure());
    EXPECT_EQ(text, std::string("A file of this step cannot be read. It is kept as it is.\n"
                                "File: \\KELXmlV2\\Work\\SoilTicket_5_1234.xml\n") +
                        kNotDone);
}
