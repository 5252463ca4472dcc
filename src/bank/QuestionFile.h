#pragma once
// The question file: its reader, its writer and the encoding of texts the format cannot hold.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bank/CQuestion.h"
#include "platform/CString.h"

// The questions of a question file's bytes, in file order, in one pass over them. The text ends
// at the first byte 0 and its last byte is not read; a UTF-8 byte order mark at its start is
// passed over. Records end at a line feed that no plus
// sign precedes; fields are split at commas outside double quotes, as ExtractToken and
// ExtractQuotedToken would split them token by token. Missing fields are empty or 0, fields
// after the ninth are ignored, numbers are read by NumberFieldValue, and a comment whose
// second-to-last byte is a double quote loses that byte.
std::vector<std::unique_ptr<CQuestion>> ParseQuestionFile(std::string_view fileBytes);

// The file's bytes for the questions: one record per question, texts quoted and passed through
// EncodeTextField, numbers as "%d", every record ended by "\r\n"; a UTF-8 byte order mark first
// when the loaded file had one. No questions give no bytes (or the mark alone).
std::string FormatQuestionFile(const std::vector<std::unique_ptr<CQuestion>>& questions);

// A text as the writer puts it between quotes. The reader cannot keep a line feed, a double
// quote or a plus sign, so these become what reads back closest:
//   CR LF, a lone LF and a lone CR -> CR "+" LF, which reads back as a lone CR (a line break on
//                                     the pages; the file keeps its lines);
//   a double quote                  -> two apostrophes '';
//   a plus sign                     -> the full-width plus "＋" in the current code page.
// A text without CR, LF, double quote and plus sign is returned unchanged.
CString EncodeTextField(const CString& text);
