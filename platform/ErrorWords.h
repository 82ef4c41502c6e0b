#pragma once

// The bottom of platform/: what every layer above says when a call fails, in the platform's words.

namespace kv::platform {

// Descriptions in the platform's words.
namespace errors {
inline constexpr char kUnavailable[] = "The RPC server is unavailable.";
inline constexpr char kLocalCredentials[] = "User credentials cannot be used for local connections";
inline constexpr char kAccessDenied[] = "Access is denied.";
inline constexpr char kInvalidNamespace[] = "Invalid namespace";
inline constexpr char kInvalidQuery[] = "Invalid query";
inline constexpr char kInvalidClass[] = "Invalid class";
inline constexpr char kNoServiceManager[] = "Service manager not available";
inline constexpr char kTimedOut[] = "Timed out";
inline constexpr char kNotFound[] = "Not found";
inline constexpr char kNotSupported[] = "Not supported";
// followed by the server name
inline constexpr char kHostKeyPrefix[] = "The host key of ";
inline constexpr char kInvalidServerPrefix[] = "Not a valid server name: ";
} // namespace errors

} // namespace kv::platform
