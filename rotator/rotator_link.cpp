// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/rotator_link.h"

#include <hamlib/rotator.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <mutex>
#include <string_view>
#include <utility>

#include "rotator/rotator_messages.h"

namespace tolvane {

namespace {

// Serial rotators get one more try after a garbled reply; a rotctld's
// replies come whole or not at all.
constexpr int kSerialRetries = 1;
constexpr int kNetworkRetries = 0;

// Both the "retry" setting and the waiting time named in the NoAnswer message come from here, so
// that the message matches what Hamlib was told to do.
int Retries(RotatorKind kind) {
    return kind == RotatorKind::kNetwork ? kNetworkRetries : kSerialRetries;
}

// Hamlib prints its tracing to standard error unless told not to; its
// level is the process's.
void QuietHamlib() {
    static std::once_flag once;
    // Open and RotatorModels may run on different threads; call_once makes the later one wait
    // until the backends are loaded. The debug level is set first so that the loading itself
    // prints nothing.
    std::call_once(once, [] {
        rig_set_debug(RIG_DEBUG_NONE);
        rot_load_all_backends();
    });
}

// Hamlib's own short text for a code, without its line end.
std::string HamlibText(int code) {
    std::string text = rigerror2(code);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

bool SetConf(ROT* rot, const char* name, const std::string& value) {
    const token_t token = rot_token_lookup(rot, name);
    // RIG_CONF_END is what the lookup gives for a name it does not know, so an unknown setting
    // fails just as a rejected value does.
    return token != RIG_CONF_END && rot_set_conf(rot, token, value.c_str()) == RIG_OK;
}

// The sentence for a failed call: Hamlib's code says what kind of failure,
// the system's error number (where Hamlib left it) what exactly.
std::string ErrorText(RotatorKind rotator, const std::string& name, bool opening, int code,
                      int errorNumber) {
    // Hamlib returns its codes negated while the RIG_E constants are positive; from here on only
    // the positive form is compared and printed.
    const int kind = code < 0 ? -code : code;
    // Only failures with a plain cause are picked out here. Others, such as a timeout, fall
    // through to the tests by code below, which both kinds of rotator share.
    if (rotator == RotatorKind::kNetwork) {
        if (opening && kind == RIG_ECONF) {
            return rotator_message::HostUnknown(name);
        }
        if (opening && kind == RIG_EIO && errorNumber == ECONNREFUSED) {
            return rotator_message::NothingListening(name);
        }
        if (!opening && kind == RIG_EIO) {
            return rotator_message::ConnectionLost(name);
        }
    } else if (opening) {
        // While a device is being opened, the system's error number is more exact than Hamlib's
        // code and is tried first. If it is 0 or not listed, the code decides. Once the device is
        // open this switch is skipped, as its messages are about opening.
        switch (errorNumber) {
            case ENOENT:
            case ENODEV:
            case ENXIO:
                return rotator_message::NoDevice(name);
            case EBUSY:
                return rotator_message::DeviceBusy(name);
            case EACCES:
            case EPERM:
                return rotator_message::DeviceDenied(name);
            case ENOTTY:
            case EBADF:
            case EINVAL:
                return rotator_message::NotSerial(name);
            default:
                break;
        }
    }
    if (kind == RIG_ETIMEOUT) {
        // The time named is the whole wait: one timeout for a rotctld, two for a serial rotator
        // with its one retry.
        return rotator_message::NoAnswer(name, kRotatorReplyTimeoutMs * (1 + Retries(rotator)));
    }
    // These codes mean that the request was turned down or is not supported, rather than that the
    // link broke.
    if (kind == RIG_EINVAL || kind == RIG_ERJCTED || kind == RIG_EDOM || kind == RIG_ENAVAIL ||
        kind == RIG_ENIMPL) {
        return rotator_message::Refused(name, HamlibText(kind));
    }
    return rotator_message::Failed(name, HamlibText(kind));
}

}  // namespace

// Sole owner of the ROT. The close comes before the cleanup because the cleanup frees the ROT.
struct RotatorLink::Handle {
    ROT* rot = nullptr;
    ~Handle() {
        if (rot != nullptr) {
            rot_close(rot);
            rot_cleanup(rot);
        }
    }
};

RotatorLink::RotatorLink(std::unique_ptr<Handle> handle, RotatorKind kind, std::string name,
                         AzimuthRange range)
    : m_handle(std::move(handle)), m_kind(kind), m_name(std::move(name)), m_range(range) {}

// Defined here, after Handle, because unique_ptr needs the complete type to delete it.
RotatorLink::~RotatorLink() = default;

RotatorLink::Opened RotatorLink::Open(const RotatorAddress& address) {
    QuietHamlib();
    const std::string name = RotatorName(address);
    if (address.kind == RotatorKind::kNone) {
        return {nullptr, rotator_message::NotConnected(name)};
    }
    const bool network = address.kind == RotatorKind::kNetwork;
    const int model = network ? kHamlibNetworkModel : address.model;
    // The Handle exists before rot_init, so each early return below releases the ROT through its
    // destructor.
    auto handle = std::make_unique<Handle>();
    handle->rot = rot_init(model);
    if (handle->rot == nullptr) {
        return {nullptr, rotator_message::UnknownModel(model)};
    }
    ROT* rot = handle->rot;
    // The settings must be in place before rot_open, which uses them to reach the rotator. For a
    // rotctld the pathname is "host:port", for a serial rotator the device. The first setting that
    // fails ends the chain.
    bool configured = SetConf(rot, "rot_pathname", name) &&
                      SetConf(rot, "timeout", std::to_string(kRotatorReplyTimeoutMs)) &&
                      SetConf(rot, "retry", std::to_string(Retries(address.kind)));
    // A speed of 0 is not passed on, which leaves the model's own default in force.
    if (configured && !network && address.speed > 0) {
        configured = SetConf(rot, "serial_speed", std::to_string(address.speed));
    }
    if (!configured) {
        return {nullptr, rotator_message::Failed(name, HamlibText(RIG_ECONF))};
    }
    // Hamlib does not set errno on every failure. Without the reset, a stale ENOENT from some
    // earlier call would be reported as a missing device. It is copied right after the call,
    // before anything else can change it.
    errno = 0;
    const int code = rot_open(rot);
    const int errorNumber = errno;
    if (code != RIG_OK) {
        return {nullptr, ErrorText(address.kind, name, true, code, errorNumber)};
    }
    // Read only after a successful open: the network model takes its limits from the rotctld while
    // opening, so earlier they would not be the rotator's.
    const AzimuthRange range{rot->state.min_az, rot->state.max_az};
    return {
        std::unique_ptr<RotatorLink>(new RotatorLink(std::move(handle), address.kind, name, range)),
        {}};
}

std::string RotatorLink::Error(int code, int errorNumber) const {
    // The `false` says that the link was already open, so an I/O error with a rotctld reads as a
    // lost connection, not as a failed attempt to connect.
    return ErrorText(m_kind, m_name, false, code, errorNumber);
}

LinkHeading RotatorLink::Heading() {
    azimuth_t azimuth = 0;
    elevation_t elevation = 0;
    errno = 0;
    const int code = rot_get_position(m_handle->rot, &azimuth, &elevation);
    if (code != RIG_OK) {
        return {std::nullopt, Error(code, errno)};
    }
    // Kept for SetAzimuth even when the azimuth is refused below. A heading should have been read
    // before the first turn, so that the elevation sent is one the rotator reported.
    m_elevation = elevation;
    // This has to come before the range test: NaN compares false with both limits and would pass
    // as a valid heading.
    if (!std::isfinite(azimuth)) {
        return {std::nullopt, rotator_message::HeadingNotANumber(m_name)};
    }
    // A degree of slack: a rotator may overshoot its end stop a little.
    constexpr double kSlack = 1.0;
    // With a range of 0 to 360, 360.8 is accepted and returned as it is, not clamped, while 361.5
    // is an error.
    if (azimuth < m_range.min - kSlack || azimuth > m_range.max + kSlack) {
        return {std::nullopt, rotator_message::HeadingOutOfRange(m_name, azimuth, m_range)};
    }
    return {double(azimuth), {}};
}

std::string RotatorLink::SetAzimuth(double azimuth) {
    errno = 0;
    // The elevation stays where it was last read.
    const int code = rot_set_position(m_handle->rot, azimuth_t(azimuth), m_elevation);
    return code == RIG_OK ? std::string() : Error(code, errno);
}

std::string RotatorLink::Stop() {
    errno = 0;
    const int code = rot_stop(m_handle->rot);
    return code == RIG_OK ? std::string() : Error(code, errno);
}

namespace {

// Hamlib calls this once for each model, with `data` the vector that RotatorModels passed. A maker
// or name that is null becomes an empty string, since building a std::string from null is
// undefined; RotatorModelText copes with empty ones.
int CollectModel(const struct rot_caps* caps, void* data) {
    auto* models = static_cast<std::vector<RotatorModel>*>(data);
    models->push_back({int(caps->rot_model), caps->mfg_name ? caps->mfg_name : "",
                       caps->model_name ? caps->model_name : ""});
    return 1;  // go on
}

}  // namespace

std::vector<RotatorModel> RotatorModels() {
    // The backends have to be loaded first, as the listing covers only models that are registered.
    QuietHamlib();
    std::vector<RotatorModel> models;
    rot_list_foreach(CollectModel, &models);
    // Hamlib's listing follows its internal table, not the numbers, so the models are sorted for a
    // steady order.
    std::sort(models.begin(), models.end(),
              [](const RotatorModel& a, const RotatorModel& b) { return a.number < b.number; });
    return models;
}

}  // namespace tolvane
