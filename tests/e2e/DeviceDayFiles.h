#pragma once
// The files a route day leaves on a device, and how a day that was cut off
// (killed, or refused a write) compares with one that ran uninterrupted.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace device_day {

// Every file under a device root by its path below the root ('/'), with
// its bytes.
using Files = std::map<std::string, std::string>;
Files Read(const std::filesystem::path& root);

// Why a device file is not whole, "" when it is: an XML file parses, a
// signature is a readable bitmap whose sizes match its bytes, a voice memo
// a readable WAV whose data length matches its bytes.
std::string WhyNotWhole(const std::string& name, const std::string& bytes);

// The text with what the clock put into it masked: times of day, date-time
// stamps and the minutes counted from them.
std::string WithoutClock(std::string text);

// What differs between the files of a day and those of the uninterrupted
// reference day, one text per difference. Each file is compared by the
// first rule of the table in DeviceDayFiles.cpp that its path matches.
std::vector<std::string> Differences(const Files& reference, const Files& day);

}  // namespace device_day
