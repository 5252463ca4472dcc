#pragma once
// Why a file could not be read, in the words the program shows to its user.

#include <string>
#include <system_error>

// The reason in Japanese (UTF-8) for an error ReadQuestionFile gives: missing files and
// folders, permissions, folders, devices and pipes, long names, memory, the system's limits.
// An error without its own words is "不明なエラー (番号 N)", as SaveErrorText gives it.
std::string ReadErrorText(std::error_code error);
