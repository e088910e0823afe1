#pragma once
// Collects what is written to the standard output and error (the JVM's -Xcheck:jni
// complaints go there) while it is alive.

#include <string>

class CapturedOutput {
public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    // Stops collecting and returns what was written.
    // With `echo`, what was said is written on to the real output afterwards.
    std::string finish(bool echo = true);

private:
    int m_file = -1;
    int m_savedOut = -1;
    int m_savedErr = -1;
    std::string m_path;
    bool m_finished = false;
    std::string m_text;
};
