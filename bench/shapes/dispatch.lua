total = 0

function COMMAND_0(turn) total = total + turn end
function COMMAND_1(turn) MESSAGE_7("attack") end
function COMMAND_2(turn) MESSAGE_7("run away") end

function MESSAGE_7(action)
  if action == "wait" or action == "attack" then
    total = total + 1
  elseif action == "defend" then
    total = total + 2
  else
    total = total + 3
  end
end

for turn = 0, 1999999 do
  _G["COMMAND_" .. turn % 3](turn)
  local message = _G["MESSAGE_" .. turn % 50]
  if message then message("defend") end
end
print(total)
