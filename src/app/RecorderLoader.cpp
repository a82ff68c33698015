/*
 * Opens the recorder's library in the program's own folder and wraps what its exported maker
 * function returns in an owning pointer.
 */
#include "app/RecorderLoader.h"

#include "foundation/Log.h"

#include <QCoreApplication>

#include <dlfcn.h>
#include <string>

std::unique_ptr<VoiceRecorder> LoadMultimediaRecorder()
{
    const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/libtmate_recorder.so";
    // Kept loaded for the rest of the run: the recorder's code lives there.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Make = VoiceRecorder* (*)();
    const auto make = library ? reinterpret_cast<Make>(::dlsym(library, "TMateMakeVoiceRecorder")) : nullptr;
    if (!make) {
        // Covers both a failed dlopen and a missing symbol; dlerror may return null, hence the
        // fallback text.
        const char* why = ::dlerror();
        WriteDebugLog("No voice recorder: " + path + " (" + (why ? why : "not found") + ")", true);
        return nullptr;
    }
    return std::unique_ptr<VoiceRecorder>(make());
}
