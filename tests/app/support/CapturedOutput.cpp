/*
 * Redirects the process's two output descriptors into a temporary file, so that text written by
 * the JVM is caught too, and on finish restores them and reads the file back.
 */
#include "support/CapturedOutput.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

CapturedOutput::CapturedOutput()
{
    // Text still buffered from before belongs to the real output and must leave before the
    // descriptors change.
    std::fflush(stdout);
    std::fflush(stderr);
    std::string pattern = "/tmp/captured-output-XXXXXX";
    m_file = mkstemp(pattern.data());
    if (m_file < 0)
        return;
    m_path = pattern;
    m_savedOut = dup(STDOUT_FILENO);
    m_savedErr = dup(STDERR_FILENO);
    dup2(m_file, STDOUT_FILENO);
    dup2(m_file, STDERR_FILENO);
}

CapturedOutput::~CapturedOutput()
{
    finish();
}

std::string CapturedOutput::finish(bool echo)
{
    if (m_finished || m_file < 0)
        return m_text;
    m_finished = true;
    // Buffered text must reach the file before the descriptors are restored.
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(m_savedOut, STDOUT_FILENO);
    dup2(m_savedErr, STDERR_FILENO);
    close(m_savedOut);
    close(m_savedErr);
    close(m_file);
    std::ifstream in(m_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    m_text = text.str();
    unlink(m_path.c_str());
    if (echo)
        std::fwrite(m_text.data(), 1, m_text.size(), stderr);
    return m_text;
}
