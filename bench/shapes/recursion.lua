function fibonacci(depth)
  if depth < 2 then return depth end
  return fibonacci(depth - 1) + fibonacci(depth - 2)
end

print(fibonacci(32))
