#pragma once

namespace tallisk {

// Why a delivery to the webhook failed. `status` is the service's HTTP status for `refused`, 0
// for the others.
struct WebhookFailure {
    enum class Case {
        refused,     // the service answered outside 200 to 299
        noAnswer,    // nothing within the time limit, or the connection timed out
        offline,     // this computer had no usable network
        unreachable, // any other failure of the connection
        unreadable,  // the address could not be read from the secret store
        unanswered,  // the server took the message and its answer never came whole
        insecure,    // the secure connection failed (a certificate for another name, say)
        locked,      // the keyring holding the address is locked
    };

    Case failureCase = Case::unreachable;
    int status = 0;

    static WebhookFailure refused(int status) { return {Case::refused, status}; }
    static WebhookFailure of(Case failureCase) { return {failureCase, 0}; }

    bool operator==(const WebhookFailure&) const = default;
};

// Why a pasted webhook address is not taken, in the order the checks run.
enum class WebhookAddressProblem { notAnAddress, notHTTPS, noChat };

} // namespace tallisk
