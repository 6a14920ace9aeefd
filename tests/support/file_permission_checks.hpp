#pragma once
// Makes file permissions bind a test run as root: while an instance lives, the calling thread
// gives up the capability that lets root write where the mode bits forbid it (it stays
// permitted, so the destructor takes it back). For a user without it, nothing changes.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace distorsia::testing {

class FilePermissionChecks {
public:
    FilePermissionChecks() { SetOverride(false); }
    ~FilePermissionChecks() { SetOverride(true); }
    FilePermissionChecks(const FilePermissionChecks&) = delete;
    FilePermissionChecks& operator=(const FilePermissionChecks&) = delete;

private:
    void SetOverride(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        if (::syscall(SYS_capget, &header, data) != 0)
            return;
        const unsigned bit = 1u << CAP_DAC_OVERRIDE; // capability 1: in the first word
        if (on)
            data[0].effective |= data[0].permitted & bit;
        else
            data[0].effective &= ~bit;
        ::syscall(SYS_capset, &header, data);
    }
};

} // namespace distorsia::testing
