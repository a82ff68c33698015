#pragma once
// The voice recorder on Qt Multimedia lives in a library of its own beside
// the program ("libtmate_recorder.so"): its libraries (Qt Multimedia, the
// sound server's client, the audio codecs) are loaded when a screen first
// needs the recorder, not at every start.
#include "platform/VoiceRecorder.h"

#include <memory>

// The recorder, or none when the library cannot be loaded (the machine is
// then without an audio device; the reason is logged).
std::unique_ptr<VoiceRecorder> LoadMultimediaRecorder();
