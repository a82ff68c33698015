#pragma once
// What tells one version of an export file from another: a file that was
// replaced (written anew and renamed over) or changed since it was read gets
// another stamp. "" when the file is missing.
#include <string>
#include <string_view>

std::string ExportFileStamp(std::string_view path);
