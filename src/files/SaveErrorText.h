#pragma once
// Why a file could not be saved, in the words the program shows to its user.

#include <string>
#include <system_error>

// The reason in Japanese (UTF-8) for every error a save can meet: permissions, read-only or
// full file systems, missing folders, names, links, files in use, network file systems, the
// system's limits. An error without its own words is "不明なエラー (番号 N)" with its number:
// never the system's English text.
std::string SaveErrorText(std::error_code error);
