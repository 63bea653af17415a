#include "foundation/product.h"
#include "shell/settings/form_parts.h"

// Settings → Account: where the company's account service is and how this
// company signs in to it. Every device of the company shares these; the
// setup file carries them to a new one.
namespace qv::SettingsForm {

Tab accountTab() {
  const char* used = "Every call to the account service";
  Group g{"account",
          "Account service",
          "The service's administrator gives you these when your company's account is made.",
          {},
          false,
          {},
          {}};
  Field base =
      textField("account.base", "Service address",
                "Such as https://service.example.com. Leave it blank to use the address this copy of the "
                "app was built with.",
                used);
  base.kind = "address";
  base.placeholder = *Product::kServiceBase ? Product::kServiceBase : "https://";
  Field key = textField(
      "account.key", "Account key",
      "Signs your company's devices in. Keep it private: whoever has it acts for your company.", used);
  key.kind = "secret";
  g.fields = {std::move(base),
              textField("account.company", "Company id", "Your company's id on the service.", used),
              std::move(key)};
  return {"account", "Account", "The account service your company's devices share.", {std::move(g)}};
}

}  // namespace qv::SettingsForm
