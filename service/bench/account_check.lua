-- wrk: POST /api/account/check with the credentials given after "--"
-- (device, key); each wrk thread calls as a device of its own.
local counter = 0

function setup(thread)
  counter = counter + 1
  thread:set("number", counter)
end

function init(args)
  local body = string.format('{"device":"%s-%d","key":"%s"}', args[1], number, args[2])
  call = wrk.format("POST", "/api/account/check", { ["Content-Type"] = "application/json" }, body)
end

function request()
  return call
end
