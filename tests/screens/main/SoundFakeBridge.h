#pragma once
// The Java part's sound calls as the main screen makes them: asking for the sound lists, starting and stopping the recorder.

struct SoundFakeBridge {
    static int& listRequests(); // functionMp3Jni calls
    static int& recorderCalls(); // functionRecJni calls: odd while recording
    static void reset();
};
