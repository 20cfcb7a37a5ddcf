#pragma once

#include <string>

namespace engine {

// Facts about the device.
class SystemInfo {
public:
    // An id that stays the same for this machine and this app, and never is
    // the raw machine id: the SHA-256 of the system's machine id joined with
    // Application::identifier(), in lower-case hex. Where the machine id
    // cannot be read, an id made once from the secure random generator and
    // kept in the data folder ("device_id"). Safe from any thread.
    static std::string deviceUniqueIdentifier();
    // A test's own id; an empty text goes back to the derived one.
    static void SetDeviceUniqueIdentifier(std::string id);
    // Where the machine id is read from (tests point it elsewhere).
    static void SetMachineIdPath(std::string path);
};

} // namespace engine
