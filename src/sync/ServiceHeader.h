#pragma once
// The service header that travels as String_1 of every processRequest call:
// which function the device wants and who asks. The laundry's service reads
// it as an XML document carried as escaped text.
#include <string>
#include <string_view>

// Who the device says it is. The defaults are the values the laundry's
// service has always received; callers may fill them from the settings.
struct ServiceIdentity {
    std::string customer = "Corvane";
    std::string webUser = "WEBUSER";
};

enum class ServiceFunction { TestConnection, RouteDownload, RouteUpload };

// The default namespace that a header or request document declares for its
// document element: the service's binding base, the bindings folder, the name.
std::string BindingNamespace(std::string_view element);

// "PDATESTCONNECTION", "PDAROUTEDATAUSDOWNLOAD" or "PDAROUTEDATAUSUPLOAD".
std::string ServiceFunctionName(ServiceFunction function);

// The header document as plain XML text, on one line. The version is the
// program version as sent to the service ("25.31").
std::string ServiceHeaderDocument(ServiceFunction function, std::string_view version,
                                  const ServiceIdentity& identity);

// The header as String_1 carries it: the document escaped for the SOAP body.
std::string EscapedServiceHeader(ServiceFunction function, std::string_view version,
                                 const ServiceIdentity& identity);
