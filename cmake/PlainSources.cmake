# The wx-free sources, shared by the program's build and the stand-alone fuzzing build.
# MERIX_ROOT is the project's top folder.
set(MERIX_TEXT_SOURCES
  ${MERIX_ROOT}/src/text/CString.cpp
  ${MERIX_ROOT}/src/text/CodePage.cpp
  ${MERIX_ROOT}/src/text/DialogUnits.cpp)
set(MERIX_BANK_SOURCES
  ${MERIX_ROOT}/src/bank/CMerixData.cpp
  ${MERIX_ROOT}/src/bank/CQuestion.cpp
  ${MERIX_ROOT}/src/bank/CommandLine.cpp
  ${MERIX_ROOT}/src/bank/FileBytes.cpp
  ${MERIX_ROOT}/src/bank/GraphGeometry.cpp
  ${MERIX_ROOT}/src/bank/MissScore.cpp
  ${MERIX_ROOT}/src/bank/MissedList.cpp
  ${MERIX_ROOT}/src/bank/NumberField.cpp
  ${MERIX_ROOT}/src/bank/QuestionChunks.cpp
  ${MERIX_ROOT}/src/bank/QuestionFile.cpp
  ${MERIX_ROOT}/src/bank/QuestionMarks.cpp
  ${MERIX_ROOT}/src/bank/SafeFile.cpp
  ${MERIX_ROOT}/src/bank/SaveErrorText.cpp
  ${MERIX_ROOT}/src/bank/ScoreLog.cpp
  ${MERIX_ROOT}/src/bank/SettingsFile.cpp
  ${MERIX_ROOT}/src/bank/TestBookkeeping.cpp
  ${MERIX_ROOT}/src/bank/TestDraw.cpp
  ${MERIX_ROOT}/src/bank/TestResult.cpp
  ${MERIX_ROOT}/src/bank/TextScanner.cpp
  ${MERIX_ROOT}/src/bank/TokenCursor.cpp
  ${MERIX_ROOT}/src/bank/Utf16Mark.cpp)
