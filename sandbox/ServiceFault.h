#pragma once

#include <stdexcept>
#include <string>

// A fault code of the sandbox's own (stable, but not the real service's numbers) and what it means.
struct FaultCode {
    int number;
    const char* meaning;
};

namespace Faults {
inline constexpr FaultCode MalformedRequest{1, "the request is no SOAP envelope the service reads"};
inline constexpr FaultCode UnknownOperation{2, "the service has no such operation"};
inline constexpr FaultCode MissingParameter{3, "a parameter is missing"};
inline constexpr FaultCode RepeatedParameter{4, "a parameter is given more than once"};
inline constexpr FaultCode MissingCredential{5, "a credential is missing from the SOAP Header"};
inline constexpr FaultCode RepeatedCredential{6, "a credential is given more than once"};
inline constexpr FaultCode WrongCredential{7, "a credential is wrong"};
inline constexpr FaultCode NotText{8, "elements, or a character XML refuses, where text goes"};
inline constexpr FaultCode NotWholeNumber{9, "an id or an amount is not a whole number"};
inline constexpr FaultCode NotDay{10, "a day is not YYYY-MM-DD with an optional offset"};
inline constexpr FaultCode NotFlag{11, "a flag is not true, false, 1 or 0"};
inline constexpr FaultCode NotStatus{12, "a status is not one of the six"};
inline constexpr FaultCode UnknownCampaign{13, "there is no campaign with that id"};
inline constexpr FaultCode EndBeforeStart{14, "an end day lies before its start day"};
inline constexpr FaultCode TooManyDays{15, "the statistics span too many days"};
inline constexpr FaultCode EmptyName{16, "a campaign name is empty"};
inline constexpr FaultCode UnknownElement{17, "a campaign or targeting element is unknown"};
inline constexpr FaultCode RepeatedElement{18, "a campaign element is given more than once"};
inline constexpr FaultCode BareText{19, "a campaign or a targeting setting holds bare text"};
inline constexpr FaultCode EmptyEntry{20, "a targeting entry is empty"};
inline constexpr FaultCode MissingId{21, "an update names no campaign id"};
inline constexpr FaultCode UnwantedId{22, "a new campaign has an id"};
inline constexpr FaultCode MissingElement{23, "a new campaign lacks its name, status or daily budget"};
inline constexpr FaultCode InternalError{90, "the sandbox failed, not the request"};

// Every code, for --help.
inline constexpr FaultCode all[] = {MalformedRequest,  UnknownOperation,
                                    MissingParameter,  RepeatedParameter,
                                    MissingCredential, RepeatedCredential,
                                    WrongCredential,   NotText,
                                    NotWholeNumber,    NotDay,
                                    NotFlag,           NotStatus,
                                    UnknownCampaign,   EndBeforeStart,
                                    TooManyDays,       EmptyName,
                                    UnknownElement,    RepeatedElement,
                                    BareText,          EmptyEntry,
                                    MissingId,         UnwantedId,
                                    MissingElement,    InternalError};
}  // namespace Faults

// Why the service refuses a request. It becomes a SOAP 1.1 Fault whose faultstring is the message and
// whose detail's ApiException holds the code's number, the message and the trigger: what in the request
// was refused (a value as sent, or the name of what is missing). Neither ever holds a credential.
class ServiceFault : public std::runtime_error {
public:
    ServiceFault(const FaultCode& code, const std::string& message, std::string trigger)
        : std::runtime_error(message)
        , m_code(code)
        , m_trigger(std::move(trigger))
    {
    }

    const FaultCode& code() const { return m_code; }
    const std::string& trigger() const { return m_trigger; }

private:
    FaultCode m_code;
    std::string m_trigger;
};
